/*
 * Holds the timetable of stage 2 as a constant table that StageSchedule hands to the stage
 * timeline. E entries create one enemy at once, P entries start a spawner that goes on over later
 * frames. At frame 3200, for instance, one enemy enters at the top at x 0 and a spawner starts
 * that fires 10 times, every 5 frames. A frame number may stand in one row only, since the
 * timeline stops at the first row that lists it.
 */
#include "game/stage/stage_schedule.h"

namespace md {

namespace {

using namespace schedule;

// clang-format off
constexpr ScheduleRow Rows[] = {
    {{200},                                          {P(-77, 0, 100, 1)}},
    {{499},                                          {P(-92, 0, 50, 20)}},
    {{500, 750, 1000, 1250, 1500, 1750, 2000, 2250}, {E(-73, 0, Top, XRnd)}},
    {{1600},                                         {P(-89, 0, 80, 42)}},
    {{1700, 1900, 2100, 2300, 2500},                 {E(-75, 0, Top, XRnd)}},
    {{2101},                                         {P(-76, 0, 5, 200)}},
    {{3100, 3400, 3700, 4000, 4300, 4600},           {P(-93, 1, 10, 13, 3)}},
    {{3200, 3800, 4400},                             {E(-88, 0, Top, 0), P(-83, 0, 10, 5, 3)}},
    {{3500, 4100, 4700},                             {E(-88, 0, Top, 360), P(-83, 0, 10, 5, 4)}},
    {{3350, 3650, 3950, 4250},                       {E(-73, 0, Top, XRnd)}},
    {{5000, 5100, 5200},                             {P(-77, 0, 70, 1)}},
    {{5350},                                         {P(-84, 2, 12, 100)}},
    {{6600},                                         {E(-88, 0, Top, 0), E(-88, 0, Top, 360)}},
    {{7000},                                         {E(-71, 0, Bottom, 0)}},
};
// clang-format on

} // namespace

const std::span<const ScheduleRow> Stage2Schedule{Rows};

} // namespace md
