// rscgen: writes the stand-in data files.
//   rscgen --out DIR          SOURCE1.RSC, SOURCE2.RSC and their containers SOURCEn.qnbz in DIR
//   rscgen --pack IN OUT      wraps an existing data file into a container
#include "rscgen.h"
#include "rsc_container.h"

#include <cstdio>
#include <cstring>
#include <string>

static bool write_file(const std::string &path, const std::vector<u8> &bytes)
{
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

static bool read_file(const std::string &path, std::vector<u8> &bytes)
{
    FILE *f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    bytes.clear();
    u8 buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        bytes.insert(bytes.end(), buf, buf + n);
    std::fclose(f);
    return true;
}

int main(int argc, char **argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--pack") == 0) {
        std::vector<u8> raw;
        if (!read_file(argv[2], raw)) {
            std::fprintf(stderr, "rscgen: cannot read %s\n", argv[2]);
            return 1;
        }
        return write_file(argv[3], rsc_container(raw)) ? 0 : 1;
    }
    if (argc == 3 && std::strcmp(argv[1], "--out") == 0) {
        std::vector<Resource> all;
        texts_resources(all);
        world_resources(all);
        news_resources(all);
        programme_text_resources(all);
        art_resources(all);
        song_resources(all);
        std::string dir = argv[2];
        for (int file = 1; file <= 2; ++file) {
            std::vector<u8> data = rsc_build_file(all, file);
            std::string base = dir + "/SOURCE" + std::to_string(file);
            if (!write_file(base + ".RSC", data) || !write_file(base + ".qnbz", rsc_container(data))) {
                std::fprintf(stderr, "rscgen: cannot write %s\n", base.c_str());
                return 1;
            }
        }
        return 0;
    }
    std::fprintf(stderr, "usage: rscgen --out DIR | --pack IN OUT\n");
    return 2;
}
