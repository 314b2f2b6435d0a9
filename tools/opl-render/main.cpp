// opl-render STREAM OUT.raw SAMPLES: renders a text register stream through the FM synthesiser.
// Each line of STREAM is one write "<sample> <register> <value>" (sample decimal, register and
// value hexadecimal), in sample order; a write is queued just before its sample is generated.
// OUT.raw receives SAMPLES stereo samples as 16-bit little-endian left/right pairs.
#include "audio/opl.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

struct RenderWrite {
    u64 sample;
    u16 reg;
    u8 value;
};

static OplChip render_chip;

// Parses one unsigned number in the given base that must fill the whole token; -1 if it does not.
static long long render_parse_number(const char *token, int base, unsigned long long limit)
{
    if (!token || !*token || *token == '-' || *token == '+')
        return -1;
    char *end = nullptr;
    errno = 0;
    unsigned long long v = std::strtoull(token, &end, base);
    if (errno != 0 || *end != '\0' || v > limit)
        return -1;
    return (long long)v;
}

// Reads the stream; returns 0, or -1 after reporting the first bad line.
static int render_read_stream(const char *path, std::vector<RenderWrite> *writes)
{
    FILE *f = std::fopen(path, "r");
    if (!f) {
        std::fprintf(stderr, "opl-render: cannot open %s\n", path);
        return -1;
    }
    char line[256];
    int number = 0;
    u64 last_sample = 0;
    int result = 0;
    while (std::fgets(line, sizeof line, f)) {
        number++;
        char *fields[4] = {};
        int n = 0;
        for (char *t = std::strtok(line, " \t\r\n"); t && n < 4; t = std::strtok(nullptr, " \t\r\n"))
            fields[n++] = t;
        if (n == 0)
            continue;
        long long sample = render_parse_number(fields[0], 10, 0xFFFFFFFFFFFFull);
        long long reg = render_parse_number(fields[1], 16, 0x1FF);
        long long value = render_parse_number(fields[2], 16, 0xFF);
        if (n != 3 || sample < 0 || reg < 0 || value < 0) {
            std::fprintf(stderr, "opl-render: %s:%d: expected <sample> <register> <value>\n",
                         path, number);
            result = -1;
            break;
        }
        if ((u64)sample < last_sample) {
            std::fprintf(stderr, "opl-render: %s:%d: sample %lld is out of order\n", path, number,
                         sample);
            result = -1;
            break;
        }
        // The synthesiser has no second register bank and no rhythm mode; such streams would
        // not render as the chip plays them.
        if (reg >= 0x100 || (reg == 0xBD && (value & 0x20))) {
            std::fprintf(stderr, "opl-render: %s:%d: register 0x%llX value 0x%llX is not supported "
                         "(second bank or rhythm mode)\n", path, number, reg, value);
            result = -1;
            break;
        }
        last_sample = (u64)sample;
        writes->push_back(RenderWrite{ (u64)sample, (u16)reg, (u8)value });
    }
    std::fclose(f);
    return result;
}

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: opl-render STREAM OUT.raw SAMPLES\n");
        return 2;
    }
    long long samples = render_parse_number(argv[3], 10, 0xFFFFFFFFFFFFull);
    if (samples < 0) {
        std::fprintf(stderr, "opl-render: bad sample count %s\n", argv[3]);
        return 2;
    }
    std::vector<RenderWrite> writes;
    if (render_read_stream(argv[1], &writes) < 0)
        return 1;
    FILE *out = std::fopen(argv[2], "wb");
    if (!out) {
        std::fprintf(stderr, "opl-render: cannot create %s\n", argv[2]);
        return 1;
    }
    opl_reset(&render_chip, OPL_CHIP_RATE);
    size_t next = 0;
    unsigned char buffer[4096];
    size_t filled = 0;
    bool ok = true;
    for (u64 s = 0; s < (u64)samples && ok; s++) {
        for (; next < writes.size() && writes[next].sample == s; next++)
            opl_write_register_buffered(&render_chip, writes[next].reg, writes[next].value);
        i16 frame[2];
        opl_generate(&render_chip, frame);
        for (i16 v : frame) {
            buffer[filled++] = (unsigned char)((u16)v & 0xFF);
            buffer[filled++] = (unsigned char)((u16)v >> 8);
        }
        if (filled == sizeof buffer) {
            ok = std::fwrite(buffer, 1, filled, out) == filled;
            filled = 0;
        }
    }
    if (ok && filled)
        ok = std::fwrite(buffer, 1, filled, out) == filled;
    if (std::fclose(out) != 0)
        ok = false;
    if (!ok) {
        std::fprintf(stderr, "opl-render: write error on %s\n", argv[2]);
        return 1;
    }
    return 0;
}
