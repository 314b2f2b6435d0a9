#include "sim/records.h"

#include "runtime/mem.h"
#include "runtime/seg.h"

template <class T> static T *array_entry(u32 field, int n)
{
    T *base = mem_at<T>(seg_u32(field));
    return base ? base + n : nullptr;
}

FilmRecord *film_record(int n) { return array_entry<FilmRecord>(FILM_RECORDS_FIELD, n); }
SeriesRecord *series_record(int n) { return array_entry<SeriesRecord>(SERIES_RECORDS_FIELD, n); }
ScriptRecord *script_record(int n) { return array_entry<ScriptRecord>(SCRIPT_RECORDS_FIELD, n); }

AdContract *ad_contract(int n) { return seg_at<AdContract>(AD_CONTRACTS + 24 * n); }
PlayerRecord *player_record(int p) { return seg_at<PlayerRecord>(PLAYER_RECORDS + 23 * p); }
StudioRecord *studio_record(int s) { return seg_at<StudioRecord>(STUDIO_RECORDS + 16 * s); }
StationBlock *station_block(int p) { return seg_at<StationBlock>(STATION_BLOCKS + 462 * p); }
FloorRecord *floor_record(int f) { return seg_at<FloorRecord>(BUILDING_FLOORS + 122 * f); }
BoardRow *board_row(int f) { return seg_at<BoardRow>(BOARD_SIGNS + 8 * (f - 1)); }
PresentRecord *present_record(int h) { return seg_at<PresentRecord>(PRESENT_TABLE + 8 * h); }
NewsEvent *news_event(int j) { return seg_at<NewsEvent>(NEWS_EVENT_RECORDS + 14 * j); }
NewsTopic *news_topic(int i) { return seg_at<NewsTopic>(NEWS_TOPIC_RECORDS + 21 * i); }

CastCandidate *cast_candidate(int category, int m)
{
    return seg_at<CastCandidate>(CAST_CANDIDATE_TABLE + 192 * category + 12 * m);
}
