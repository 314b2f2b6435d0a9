/*
 * Lays out entries behind a table of their end offsets; string entries are first flattened into
 * length-prefixed bodies and then go through the same offset writer.
 */
#include "enc_string_table.h"
#include "enc_bytes.h"

std::vector<u8> enc_offset_table(const std::vector<std::vector<u8>> &entries)
{
    std::vector<u8> out(2 * (entries.size() + 1), 0);
    enc_put_u16(out, 0, (u32)out.size());
    for (size_t n = 0; n < entries.size(); ++n) {
        out.insert(out.end(), entries[n].begin(), entries[n].end());
        if (out.size() > 65535)
            return {};
        // The end of one entry is also the start of the next: two entries of 3 and 0 bytes give
        // offsets 6, 9, 9.
        enc_put_u16(out, 2 * (n + 1), (u32)out.size());
    }
    return out;
}

std::vector<u8> enc_string_table(const std::vector<std::vector<std::string>> &entries)
{
    std::vector<std::vector<u8>> bodies;
    for (const std::vector<std::string> &strings : entries) {
        std::vector<u8> body;
        for (const std::string &s : strings) {
            if (s.size() > 255)
                return {};
            body.push_back((u8)s.size());
            enc_append_bytes(body, s);
        }
        bodies.push_back(body);
    }
    return enc_offset_table(bodies);
}
