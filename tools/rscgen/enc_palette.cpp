/*
 * Serialises a colour list as a count followed by component triples.
 */
#include "enc_palette.h"
#include "enc_bytes.h"

std::vector<u8> enc_palette(const std::vector<PaletteColour> &colours)
{
    if (colours.empty() || colours.size() > 65535)
        return {};
    std::vector<u8> out;
    enc_append_u16(out, (u32)colours.size());
    for (const PaletteColour &c : colours) {
        // Returning here discards the colours already appended, so no partial palette gets out.
        if (c.r > 63 || c.g > 63 || c.b > 63)
            return {};
        out.push_back(c.r);
        out.push_back(c.g);
        out.push_back(c.b);
    }
    return out;
}
