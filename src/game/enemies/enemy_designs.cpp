/*
 * Holds the constant table of single-spawn enemies and finds the row for a type and variant. The
 * rows are filled by position in the field order of EnemyDesign, so moving a field there shifts
 * the meaning of the columns here. Some cells are instructions rather than final values: the lap
 * cut, the on code 2, the Keep and OnceInRnd30 markers and the WorkFrom choice must all be
 * resolved by whoever reads the row. Columns up to the start letter describe the spawn itself;
 * those from VY on are applied afterwards and so override what the spawn set.
 */
#include "game/enemies/enemy_designs.h"

#include "game/enemies/enemies.h"

namespace md {

namespace {

using W = WorkFrom;

// With this period the counter column decides when the single shot comes, as the gun fires when
// its counter first passes 9999999. In row -81/1 the counters 9999919 and 9999879 lie 80 and 120
// below the period, so slot 4 fires 40 counts after slot 3. In row -88/1 slot 0 starts 100 below
// and slot 2 starts 200 below. OnceInRnd30 gives 9999989 at most, which is 10 below. Changing
// GunOnce would therefore mean changing these counters as well.
constexpr int32_t Once = GunOnce;
// Marks a cell that leaves the spawned value alone. It is the lowest int32_t because 0 and
// negative numbers are real settings here: a negative counter delays the first shot. In row -74
// the start letter 'S' puts each counter at its period, then 160 replaces 200 in slot 0 and -40
// replaces 80 in slot 1, while slot 2 keeps 80. The guns thus start 40, 120 and 0 counts below
// their periods.
constexpr int32_t K = Keep;

// A gun slot: pattern / period (minus lapCut per LapLevel); on 0 off, 1 on, 2 only in the second lap.
constexpr GunSlotDesign G(int32_t pattern, int32_t period, int32_t lapCut = 0, int32_t on = 1) {
    // The period is stored uncut, together with the cut, because LapLevel is not known when this
    // constant is built. G(31, 40, 10) stands for a period of 40 at LapLevel 0 and 30 at LapLevel
    // 1; without a third argument the period is the same in every lap.
    return {pattern, period, lapCut, on};
}
// Unlike Nil, the slot keeps a pattern and a period although it starts off, so the row still says
// which weapon belongs there. Row -79 has all five slots like this, each with its own period.
constexpr GunSlotDesign Off(int32_t pattern, int32_t period) {
    return {pattern, period, 0, 0};
}
// The 2 is a code and not a truth value: passing it on as a plain flag would switch the gun on in
// the first lap too. No cut is stored, so -80/0 has a period of 160 for its second gun whenever
// that gun is on.
constexpr GunSlotDesign Lap2(int32_t pattern, int32_t period) {
    return {pattern, period, 0, 2};
}
// Empty slots have to be written out when a later one is used, since the position in the list is
// the gun number. Row -87 has its only gun in slot 1, and -90/3 uses slots 1 and 2, so dropping
// the leading Nil would move those guns to other slots.
constexpr GunSlotDesign Nil{}; // a slot off with pattern and period 0
// A row with this value takes every variant of its type. If a type ever gets both kinds of row,
// the specific ones must stand before this one, because the search stops at the first match. At
// present no type in the table mixes them.
constexpr int32_t Any = AnyVariant;

// clang-format off
constexpr EnemyDesign EnemyDesigns[] = {
//   type var  tpl  pat  death  hp   lyr  guns 0..4                                                              start VY    work           slot value counters                                    stay anim
    {1,   1,   7,   1,   -97,   200, 1,   {G(31, 40, 10),   Nil,             Nil,             Nil,             Nil             }, 'R', 0.5f, W::None,         -1, 0,   {K,       K,       K,       K,       K      }, 0,  K},
    {1,   2,   7,   1,   -97,   400, 1,   {G(49, 40),       Nil,             Nil,             Nil,             Nil             }, 'R', 0.5f, W::None,         -1, 0,   {K,       K,       K,       K,       K      }, 0,  K},
    {1,   3,   7,   1,   -97,   280, 1,   {G(33, 60, 20),   Nil,             Nil,             Nil,             Nil             }, 'R', 0.5f, W::None,         -1, 0,   {K,       K,       K,       K,       K      }, 0,  K},
    {1,   4,   7,   1,   -97,   200, 1,   {G(32, 60, 20),   Nil,             Nil,             Nil,             Nil             }, 'R', 0.5f, W::None,         -1, 0,   {K,       K,       K,       K,       K      }, 0,  K},
    {-72, Any, 3,   -72, -99,   9,   2,   {G(100, 300),     Nil,             Nil,             Nil,             Nil             }, 'R', 0,    W::None,         -1, 0,   {K,       K,       K,       K,       K      }, 0,  K},
    {-74, Any, 16,  -74, -96,   800, 1,   {G(20, 200),      G(7, 80),        G(7, 80),        Nil,             Nil             }, 'S', 0,    W::None,         -1, 0,   {160,     -40,     K,       K,       K      }, 0,  K},
    {-75, 0,   16,  -75, -96,   600, 1,   {G(30, 60),       Nil,             Nil,             Nil,             Nil             }, 0,   0,    W::None,         -1, 0,   {K,       K,       K,       K,       K      }, 0,  K},
    {-75, 2,   16,  -75, -96,   600, 1,   {G(89, 50, 10),   Nil,             Nil,             Nil,             Nil             }, 'R', 0,    W::None,         -1, 0,   {K,       K,       K,       K,       K      }, 0,  K},
    {-76, Any, 5,   -76, -99,   18,  2,   {G(41, 70, 35),   Nil,             Nil,             Nil,             Nil             }, 'S', 0,    W::PointArgs,    -1, 0,   {K,       K,       K,       K,       K      }, -1, K},
    {-77, Any, 5,   -77, -99,   3,   0,   {G(42, 170),      Nil,             Nil,             Nil,             Nil             }, 'R', 0,    W::None,         -1, 0,   {K,       K,       K,       K,       K      }, 0,  K},
    {-78, Any, 6,   -78, -98,   6,   1,   {Nil,             Nil,             Nil,             Nil,             Nil             }, 0,   0,    W::None,         -1, 0,   {K,       K,       K,       K,       K      }, 0,  K},
    {-79, Any, 4,   -79, -99,   6,   0,   {Off(44, 400),    Off(101, 500),   Off(43, 400),    Off(45, 1200),   Off(43, 300)    }, 'R', 0,    W::Arg1,         -1, 0,   {K,       K,       K,       K,       K      }, -1, 1},
    {-80, 0,   5,   -80, -99,   18,  2,   {G(43, 100),      Lap2(1, 160),    Nil,             Nil,             Nil             }, 'R', 0,    W::None,         -1, 0,   {K,       K,       K,       K,       K      }, 0,  K},
    {-80, 1,   8,   -80, -98,   54,  2,   {G(88, Once),     Nil,             Nil,             Nil,             Nil             }, 'R', 0,    W::None,         -1, 0,   {OnceInRnd30, K,   K,       K,       K      }, 0,  K},
    {-81, 0,   10,  -81, -97,   120, 1,   {G(42, 40, 20),   Nil,             Nil,             Nil,             Nil             }, 'S', 0,    W::Arg1,         -1, 0,   {K,       K,       K,       K,       K      }, 0,  K},
    {-81, 1,   16,  -81, -96,   330, 1,   {G(24, Once),     G(16, 100),      G(16, 100),      G(19, Once),     G(19, Once)     }, 0,   0,    W::Arg1,         -1, 0,   {9999999, 50,      100,     9999919, 9999879}, 0,  K},
    {-82, 0,   6,   -82, -98,   80,  1,   {G(83, 40),       Nil,             Nil,             Nil,             Nil             }, 'R', 0,    W::Arg1Arg2,     -1, 0,   {K,       K,       K,       K,       K      }, 0,  K},
    {-82, 1,   6,   -82, -98,   120, 1,   {Nil,             G(17, Once),     G(17, Once),     Nil,             Nil             }, 'S', 0,    W::Arg1Arg2,     -1, 0,   {K,       K,       K,       K,       K      }, 0,  K},
    {-82, 2,   7,   -82, -97,   90,  1,   {Nil,             Nil,             Nil,             Nil,             Nil             }, 0,   0,    W::Arg1Arg2,     -1, 0,   {K,       K,       K,       K,       K      }, 0,  K},
    {-83, Any, 3,   -83, -99,   12,  2,   {G(100, 280),     Nil,             Nil,             Nil,             Nil             }, 'R', 0,    W::Arg1Arg2,     -1, 0,   {K,       K,       K,       K,       K      }, 0,  K},
    {-84, 0,   7,   -84, -97,   50,  1,   {G(2, 60, 10),    Nil,             Nil,             Nil,             Nil             }, 'R', 0.5f, W::Arg1,         -1, 0,   {K,       K,       K,       K,       K      }, 0,  K},
    {-84, 1,   7,   -84, -97,   150, 1,   {G(60, 40, 20),   Nil,             Nil,             Nil,             Nil             }, 'R', 0.5f, W::Arg1,         -1, 0,   {K,       K,       K,       K,       K      }, 0,  K},
    {-84, 2,   7,   -84, -97,   110, 1,   {G(22, 60),       G(43, 120),      Nil,             Nil,             Nil             }, 'R', 0.5f, W::Arg1,         -1, 0,   {K,       K,       K,       K,       K      }, 0,  K},
    {-84, 3,   7,   -84, -97,   220, 1,   {G(24, 250),      Nil,             Nil,             Nil,             Nil             }, 'R', 0.5f, W::Arg1,         -1, 0,   {170,     K,       K,       K,       K      }, 0,  K},
    {-85, 0,   10,  -85, -98,   60,  1,   {Off(51, 200),    G(29, 50),       G(29, 50),       Nil,             Nil             }, 'S', 0,    W::None,         -1, 0,   {K,       K,       K,       K,       K      }, 0,  K},
    {-85, 1,   9,   -85, -98,   60,  1,   {G(62, 40),       Nil,             Nil,             Nil,             Nil             }, 'R', 0,    W::None,         -1, 0,   {K,       K,       K,       K,       K      }, 0,  K},
    {-87, Any, 3,   -87, -99,   5,   2,   {Nil,             G(100, 120),     Nil,             Nil,             Nil             }, 'R', 0,    W::None,         -1, 0,   {K,       K,       K,       K,       K      }, 0,  K},
    {-88, 0,   14,  -88, -96,   800, 0,   {G(87, 19, 4),    G(19, Once),     G(19, Once),     Lap2(19, Once),  Lap2(19, Once)  }, 0,   0,    W::None,          0, 320, {-100,    9999999, 9999999, 9999984, 9999984}, 0,  K},
    {-88, 1,   13,  -88, -96,   950, 0,   {G(12, Once),     G(27, Once),     G(27, Once),     Off(21, Once),   Off(21, Once)   }, 'S', 0,    W::None,          0, 300, {9999899, 9999999, 9999799, K,       K      }, 0,  K},
    {-89, 0,   6,   -89, -98,   26,  1,   {G(44, 20),       G(101, Once),    G(101, Once),    Nil,             Nil             }, 'S', 0,    W::Arg1,         -1, 0,   {K,       K,       K,       K,       K      }, 0,  K},
    {-89, 1,   10,  -89, -98,   30,  2,   {G(51, 30),       Nil,             Nil,             Nil,             Nil             }, 'R', 0,    W::Arg1,         -1, 0,   {K,       K,       K,       K,       K      }, 0,  K},
    {-90, 0,   12,  -90, -96,   750, 0,   {G(55, 45),       G(4, 160),       G(4, 160),       G(82, 45),       G(82, 45)       }, 'S', 0,    W::W1Arg1,        2, 280, {-45,     K,       K,       -30,     -15    }, 0,  K},
    {-90, 3,   15,  -90, -96,   330, 0,   {Nil,             G(25, 30, 5),    G(25, 30, 5),    Nil,             Nil             }, 'S', 0,    W::W1Arg1W2N,    -1, 0,   {K,       15,      K,       K,       K      }, 0,  K},
    {-90, 4,   14,  -90, -96,   350, 0,   {Nil,             Off(2, 60),      Off(2, 60),      G(51, 40, 10),   G(51, 40, 10)   }, 0,   0,    W::W1Arg1W2N,    -1, 0,   {K,       20,      20,      20,      40     }, 0,  K},
    {-91, Any, 4,   -91, -99,   6,   2,   {G(38, 150),      Nil,             Nil,             Nil,             Nil             }, 'R', 0,    W::None,         -1, 0,   {K,       K,       K,       K,       K      }, 0,  K},
    {-92, 0,   8,   -92, -98,   45,  1,   {G(48, Once),     Nil,             Nil,             Nil,             Nil             }, 'S', 0,    W::Arg1Arg2,     -1, 0,   {K,       K,       K,       K,       K      }, 0,  K},
    {-92, 1,   9,   -92, -98,   24,  1,   {G(62, Once),     Nil,             Nil,             Nil,             Nil             }, 'S', 0,    W::Arg1Arg2,     -1, 0,   {K,       K,       K,       K,       K      }, 0,  K},
    {-93, 0,   5,   -93, -99,   10,  2,   {G(38, 200),      Nil,             Nil,             Nil,             Nil             }, 'R', 0,    W::Arg1Arg2Arg3, -1, 0,   {K,       K,       K,       K,       K      }, 0,  K},
    {-93, 1,   4,   -93, -99,   10,  2,   {G(38, 300),      Nil,             Nil,             Nil,             Nil             }, 'R', 0,    W::Arg1Arg2Arg3, -1, 0,   {K,       K,       K,       K,       K      }, 0,  K},
};
// clang-format on

} // namespace

// Looks through the table from the top and returns the first match. The row lives as long as the
// program and is not owned by the caller. Asking for (-74, 9) finds the row of -74, which accepts
// any variant, while (-75, 1) finds nothing because only variants 0 and 2 are listed.
const EnemyDesign* FindEnemyDesign(int32_t type, int32_t variant) {
    // The loop variable has to be a reference: its address is returned, and the address of a copy
    // would dangle once the function ends.
    for (const EnemyDesign& d : EnemyDesigns)
        if (d.Type == type && (d.Variant == AnyVariant || d.Variant == variant)) return &d;
    // Also the answer for the group designs -73, -71 and -90/2, which have no row here. A caller
    // has to handle those separately and test the result before using it.
    return nullptr;
}

} // namespace md
