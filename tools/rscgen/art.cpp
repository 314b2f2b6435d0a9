/*
 * Builds flat labelled pictures and packs sheets of them into numbered resources. A sheet is a
 * vector of canvases that callers fill by 1-based entry and then hand over to be encoded and
 * appended to a shared list. The last function runs the theme modules, which add to that list in
 * turn.
 */
#include "art.h"

#include <cstdio>
#include <cstdlib>

ArtScheme art_scheme(int number)
{
    // Spread neighbouring numbers over the cube: light fills, darker edges of the same hue.
    u32 h = (u32)number * 2654435761u;
    // Each channel lands in 2..5, and a third of it leaves 0 or 1 for the edge. Number 1 hashes to
    // 0x9E3779B1, giving fill (3, 5, 5) and edge (1, 1, 1).
    int r = 2 + (int)(h >> 8) % 4, g = 2 + (int)(h >> 12) % 4, b = 2 + (int)(h >> 16) % 4;
    return {art_rgb(r, g, b), art_rgb(r / 3, g / 3, b / 3), C_INK};
}

Canvas art_icon(int w, int h, const ArtScheme &s, const std::string &label)
{
    Canvas cv = art_canvas(w, h);
    art_box(cv, 0, 0, w, h, s.fill, s.edge);
    if (art_label_width(label) <= w - 2 && h >= 8)
        art_label_centred(cv, w / 2, (h - 7) / 2, label, s.text);
    return cv;
}

void art_numbered(std::vector<Canvas> &sheet, int first, int last, int w, int h, const ArtScheme &s)
{
    // Goes through art_set, so entries already present in the range are replaced.
    for (int e = first; e <= last; ++e)
        art_set(sheet, e, art_icon(w, h, s, std::to_string(e)));
}

void art_set(std::vector<Canvas> &sheet, int entry, const Canvas &cv)
{
    // Entry must be at least 1. Entry 11 on an empty sheet leaves ten blanks before it.
    while ((int)sheet.size() < entry)
        sheet.push_back(art_canvas(8, 8));
    sheet[(size_t)(entry - 1)] = cv;
}

void art_add_sheet(std::vector<Resource> &out, int number, const std::vector<Canvas> &sheet)
{
    std::vector<EncImage> images;
    for (const Canvas &cv : sheet)
        images.push_back(art_image(cv));
    std::vector<u8> body = enc_image_set(images);
    // Stops before the append, so a sheet over either limit never reaches the list.
    if (body.empty() || body.size() > ASSET_MAX_BYTES || enc_sprite_sheet_bytes(images) > ASSET_MAX_SHEET) {
        std::fprintf(stderr, "rscgen: picture %d cannot be stored\n", number);
        std::exit(1);
    }
    out.push_back({number, asset_file(number), std::move(body)});
}

void art_resources(std::vector<Resource> &out)
{
    art_palette_resources(out);
    art_font_resources(out);
    art_ui_resources(out);
    art_building_resources(out);
    art_figure_resources(out);
    art_room_resources(out);
    art_room_sheet_resources(out);
    art_shop_resources(out);
    art_monitor_resources(out);
    art_intro_resources(out);
}
