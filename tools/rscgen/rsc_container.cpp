/*
 * Gathers the resources of all content modules, lays them out as two data files and writes each
 * both plain and compressed. rsc_generate drives the run: rsc_collect fills one list,
 * rsc_build_file picks out one file's entries behind a directory, and rsc_container wraps the
 * result. Invalid resources end the process, while a failed write is reported to the caller as -1.
 */
#include "rsc_container.h"
#include "enc_bytes.h"

#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <zlib.h>

std::vector<u8> rsc_container(const std::vector<u8> &raw)
{
    std::vector<u8> out(8);
    out[0] = 'Q', out[1] = 'N', out[2] = 'B', out[3] = 'Z';
    enc_put_u32(out, 4, (u32)raw.size());
    z_stream z{};
    // Negative window bits select raw DEFLATE, without zlib header or checksum.
    if (deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        std::abort();
    // deflateBound needs the initialised stream; its bound lets a single Z_FINISH call complete.
    out.resize(8 + deflateBound(&z, raw.size()));
    z.next_in = const_cast<u8 *>(raw.data());
    z.avail_in = (uInt)raw.size();
    z.next_out = out.data() + 8;
    z.avail_out = (uInt)(out.size() - 8);
    if (deflate(&z, Z_FINISH) != Z_STREAM_END)
        std::abort();
    out.resize(8 + z.total_out);
    deflateEnd(&z);
    return out;
}

std::vector<u8> rsc_build_file(const std::vector<Resource> &all, int file)
{
    // The directory holds 600 entries of 6 bytes: a u32 offset and a u16 size.
    std::vector<u8> data(3600, 0);
    for (const Resource &r : all) {
        if (r.file != file)
            continue;
        // Empty bodies are refused because size 0 marks a free entry, which the duplicate test
        // below relies on.
        if (r.number < 0 || r.number >= 600 || r.bytes.empty() || r.bytes.size() > 65534) {
            std::fprintf(stderr, "rscgen: resource %d has an invalid number or size %zu\n",
                         r.number, r.bytes.size());
            std::exit(1);
        }
        if (enc_get_u16(data, 6 * r.number + 4) != 0) {
            std::fprintf(stderr, "rscgen: resource %d is written twice into SOURCE%d\n", r.number, file);
            std::exit(1);
        }
        // The offset is the file's current end, so it must be stored before the body is appended.
        enc_put_u32(data, 6 * r.number, (u32)data.size());
        enc_put_u16(data, 6 * r.number + 4, (u32)r.bytes.size());
        data.insert(data.end(), r.bytes.begin(), r.bytes.end());
    }
    return data;
}

bool rsc_write_file(const std::string &path, const std::vector<u8> &bytes)
{
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // The file is closed even after a short write, and buffered data may fail only at this point.
    return std::fclose(f) == 0 && ok;
}

bool rsc_read_file(const std::string &path, std::vector<u8> &bytes)
{
    FILE *f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    bytes.clear();
    u8 buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        bytes.insert(bytes.end(), buf, buf + n);
    // fread returns 0 both at the end and on an error; ferror tells them apart.
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

std::vector<Resource> rsc_collect()
{
    std::vector<Resource> all;
    texts_resources(all);
    world_resources(all);
    news_resources(all);
    programme_text_resources(all);
    art_resources(all);
    song_resources(all);
    return all;
}

int rsc_generate(const std::string &dir)
{
    std::vector<Resource> all = rsc_collect();
    std::error_code ec;
    // The error code is not examined; an unusable directory shows up when the files are opened.
    std::filesystem::create_directories(dir, ec);
    for (int file = 1; file <= 2; ++file) {
        std::vector<u8> data = rsc_build_file(all, file);
        std::string base = dir + "/SOURCE" + std::to_string(file);
        if (!rsc_write_file(base + ".RSC", data) || !rsc_write_file(base + ".qnbz", rsc_container(data))) {
            std::fprintf(stderr, "rscgen: cannot write %s\n", base.c_str());
            return -1;
        }
    }
    return 0;
}
