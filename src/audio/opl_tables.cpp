// Constant tables of the FM synthesiser. The exponent and log-sine tables stand in for the
// chip's exponentials and logarithms; they are built once from their formulas at start-up.
#include "audio/opl.h"

#include <cmath>

const u8 OPL_CHANNEL_OPERATOR[18] = {
    0, 1, 2, 6, 7, 8, 12, 13, 14, 18, 19, 20, 24, 25, 26, 30, 31, 32,
};

const i8 OPL_REGISTER_OPERATOR[32] = {
    0, 1, 2, 3, 4, 5, -1, -1, 6, 7, 8, 9, 10, 11, -1, -1,
    12, 13, 14, 15, 16, 17, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
};

const u8 OPL_MULTIPLIER[16] = { 1, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 20, 24, 24, 30, 30 };

const u8 OPL_KSL[16] = { 0, 32, 40, 45, 48, 51, 53, 55, 56, 58, 59, 60, 61, 62, 63, 64 };

const u8 OPL_KSL_SHIFT[4] = { 8, 1, 2, 0 };

const u8 OPL_ENVELOPE_STEP[4][4] = {
    { 0, 0, 0, 0 }, { 1, 0, 0, 0 }, { 1, 0, 1, 0 }, { 1, 1, 1, 0 },
};

// Sine: the second half inverted; half sine: the second half silent; quarter sine: every
// second quarter silent.
const OplWaveMasks OPL_WAVE_MASKS[4] = { { 0, 0x200 }, { 0x200, 0 }, { 0, 0 }, { 0x100, 0 } };

struct OplRomTables {
    u16 exp[256];
    u16 log_sine[256];
    u16 wave_base[4][1024];
};

namespace {

OplRomTables opl_build_rom_tables()
{
    const double pi = 3.14159265358979323846;
    OplRomTables t = {};
    for (int i = 0; i < 256; i++) {
        t.exp[i] = (u16)std::lround(1024.0 * std::pow(2.0, (255 - i) / 256.0));
        t.log_sine[i] = (u16)std::lround(-256.0 * std::log2(std::sin((i + 0.5) * pi / 512.0)));
    }
    // The quarter wave mirrored in the second and fourth quarters; OPL_SILENT where the
    // waveform is silent.
    for (int w = 0; w < 4; w++) {
        for (int p = 0; p < 1024; p++) {
            u32 mirror = ((p >> 8) & 1) * 255;
            t.wave_base[w][p] = (p & OPL_WAVE_MASKS[w].silent)
                ? (u16)OPL_SILENT
                : t.log_sine[(p ^ mirror) & 255];
        }
    }
    return t;
}

const OplRomTables opl_rom_tables = opl_build_rom_tables();

}  // namespace

const u16 (&OPL_EXP)[256] = opl_rom_tables.exp;
const u16 (&OPL_LOG_SINE)[256] = opl_rom_tables.log_sine;
const u16 (&OPL_WAVE_BASE)[4][1024] = opl_rom_tables.wave_base;
