/*
 * Creates enemy bullets and moves them once per update. Creation binds a template, centres the
 * picture on the firing point and turns speed and heading into a velocity; the update then picks
 * the standard or the orbiting step by Behaviour. For an orbiting bullet VX and VY carry the
 * centre kept in Work, and X and Y are worked out afresh from it.
 */
#include "game/enemy_weapons/enemy_weapons.h"

#include "game/bool16.h"
#include "game/objects/geometry.h"
#include "game/objects/motion.h"
#include "game/objects/pools.h"
#include "game/session/player_state.h"
#include "game/session/simulator.h"

#include <algorithm>
#include <cmath>

namespace md {

EnemyWeaponState EnemyWeapons;
FireContextState FireContext;

namespace {

void MoveOrbiting(CharacterRecord& b) {
    float& angle = b.Work[0];
    const float spin = b.Work[1], radius = b.Work[2];
    float &cx = b.Work[3], &cy = b.Work[4];
    // fmod keeps the sign, so from 0 a spin of -8 runs -8, -16 down to -352 and then back to 0.
    angle = std::fmod(std::nearbyint(angle + spin), 360.0f);
    cx += b.VX;
    cy += b.VY;
    const float w = static_cast<float>(b.Width), h = static_cast<float>(b.Height);
    b.X = cx - w / 2.0f + radius * CosDeg(angle);
    b.Y = cy - h / 2.0f + radius * SinDeg(angle);
    b.Heading = AngleTo(cx, cy, ShotCenterX(b), ShotCenterY(b));
    // The margin adds the orbit radius to the picture size, so a bullet that swings outside the
    // 360 x 480 field is kept while its orbit can bring it back.
    if (b.X < -(radius + w) || b.X > radius + w + 360 || b.Y < -(radius + h) || b.Y > radius + h + 480)
        b.Dead = True16;
}

} // namespace

void CreateEnemyBullet(float x, float y, int32_t templateId, float speed, float heading) {
    CharacterRecord& b = AppendSlot(Pools.EnemyBulletList);
    BindTemplate(b, templateId);
    const CharacterTemplate& t = Templates.CharacterTemplates[static_cast<size_t>(templateId)];
    b.FrameDelay = t.FrameDelay;
    b.HitRadius = t.HitLeft;
    b.X = x - static_cast<float>(b.Width) / 2.0f;
    b.Y = y - static_cast<float>(b.Height) / 2.0f;
    // Speed keeps the scaled value, which FireTwinRings later reads back as an orbit radius.
    b.Speed = speed * EnemyWeapons.BulletSpeedFactor;
    b.Heading = heading;
    b.VX = b.Speed * CosDeg(heading);
    b.VY = b.Speed * SinDeg(heading);
    Simulator.EnemyBulletsFired += 1;
}

void UpdateEnemyBullets() {
    Player.EnemyFireHold = std::max(Player.EnemyFireHold - 1, 0);
    const int32_t n = EnemyBulletCount();
    for (int32_t i = 0; i < n; ++i) {
        CharacterRecord& b = Pools.EnemyBulletList[static_cast<size_t>(i)];
        if (b.Behaviour == 0)
            MoveStandard(b);
        else
            MoveOrbiting(b);
    }
}

} // namespace md
