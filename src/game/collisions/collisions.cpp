#include "game/collisions/collisions.h"

#include "game/audio/music.h"
#include "game/audio/sound_effects.h"
#include "game/blasts/blasts.h"
#include "game/blasts/cancel_bullets.h"
#include "game/blasts/explode.h"
#include "game/objects/geometry.h"
#include "game/objects/moves.h"
#include "game/objects/pools.h"
#include "game/objects/random.h"
#include "game/objects/template_ids.h"
#include "game/player/bomb.h"
#include "game/player/player_ship.h"
#include "game/player/player_shots.h"
#include "game/session/boss_state.h"
#include "game/session/player_state.h"
#include "game/stage/pattern_list.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace md {

CollisionState Collisions;

namespace {

constexpr int32_t ItemSound = 1, GrazeSound = 3, PlayerBlastSound = 7;
constexpr float CollectRange2 = 256, AttractRange2 = 9216; // 16 and 96 px, squared
constexpr int32_t ItemScore = 200, ItemRateStep = 5, MaxScoreRate = 10000, MinScoreRate = 100;
constexpr int32_t ItemPointsPerBomb = 1500, MaxBombStock = 9;
constexpr int32_t NonFlashingTemplates = 4;
constexpr int32_t Destroyed = -9999999; // HitPoints of an enemy whose destruction has been scored
constexpr int32_t GrazeRange = 28;
constexpr int32_t HomingDamage = 2;
constexpr int32_t AbsorbShake = 20;
constexpr int32_t PlayerPartsExploding[3] = {2, 1, 0};

// Scores pass 2^24, so they are rounded from doubles (and kept within 32 bits).
int32_t RoundScore(double v) {
    constexpr double lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::nearbyint(std::clamp(v, lo, hi)));
}

// Score += the value scaled by the score rate (a percentage).
void AddScore(int32_t value) {
    Player.Score = RoundScore(static_cast<double>(Player.ScoreRate) / 100 * value + Player.Score);
}

void ResetScoreRateTimer() {
    Player.ScoreRateTimer = 20000 / std::max(Player.ScoreRate, 1);
}

void CollectItems() {
    if (IsTrue(Player.PlayerEntering)) return;
    const float px = PlayerCenterX(), py = PlayerCenterY();
    for (CharacterRecord& item : Pools.ItemList) {
        if (IsTrue(item.Dead)) continue;
        const float dx = item.X + 16 - px, dy = item.Y + 16 - py;
        const float d2 = dx * dx + dy * dy;
        if (d2 < CollectRange2) {
            item.Dead = True16;
            PlaySoundEffect(ItemSound, px);
            AddScore(ItemScore);
            Player.ScoreRate = std::min(Player.ScoreRate + ItemRateStep, MaxScoreRate);
            ResetScoreRateTimer();
            Player.ItemPoints += 1;
        } else if (d2 < AttractRange2) {
            item.Attracted = 1;
        }
    }
}

void AwardBomb() {
    if (Player.ItemPoints < ItemPointsPerBomb) return;
    Player.ItemPoints -= ItemPointsPerBomb;
    Player.BombStock = std::min(Player.BombStock + 1, MaxBombStock);
}

// A hit box as float sums: left and top from the position, right and bottom from those.
struct HitBox {
    float L, T, R, B;
};

template <typename Record> HitBox HitBoxOf(const Record& r) {
    const float l = r.X + static_cast<float>(r.HitLeft), t = r.Y + static_cast<float>(r.HitTop);
    return {l, t, l + static_cast<float>(r.HitWidth), t + static_cast<float>(r.HitHeight)};
}

// Touching edges overlap.
bool Overlaps(const HitBox& e, const HitBox& s) {
    return e.R >= s.L && s.R >= e.L && e.B >= s.T && s.B >= e.T;
}

void ShowHit(const CharacterRecord& s) {
    const float sL = s.X + static_cast<float>(s.HitLeft), sT = s.Y + static_cast<float>(s.HitTop);
    const float r1 = Rnd(), r2 = Rnd(), r3 = Rnd();
    CreateBlast(sL + static_cast<float>(s.HitWidth) / 2 + 10 - 20 * r1,
                sT + static_cast<float>(s.HitHeight) / 2 + 10 - 20 * r2, SmallExplosionTemplate, 1,
                s.Heading + 5 - 10 * r3, 0);
}

void HitEnemies() {
    std::vector<CharacterRecord>& shots = Pools.MyWeaponList;
    for (ShipRecord& e : Pools.EnemyShipList) {
        if (e.HitPoints < 1 || IsTrue(e.Intangible) || IsTrue(e.Dead)) continue;
        const HitBox eBox = HitBoxOf(e); // hits change neither position nor box
        // The hit explosions go to BlastList, so shot references stay valid.
        for (CharacterRecord& s : shots) {
            if (IsTrue(s.Dead) || !Overlaps(eBox, HitBoxOf(s))) continue;
            s.Dead = True16;
            ShowHit(s);
            e.HitPoints -= s.Damage;
            if (e.TemplateId > NonFlashingTemplates) e.Flash = True16;
            if (e.HitPoints < 1) break;
        }
    }
}

// True when a boss was among the destroyed.
bool DestroyEnemies() {
    bool bossDown = false;
    for (ShipRecord& e : Pools.EnemyShipList) {
        if (IsTrue(e.Dead) || e.HitPoints >= 1 || e.HitPoints == Destroyed) continue;
        e.HitPoints = Destroyed;
        e.Intangible = True16;
        AddScore(e.ScoreValue);
        Collisions.EnemiesDestroyed += 1;
        SetMotion(e, e.DeathPattern);
        if (IsTrue(e.IsBoss)) {
            BossState.BossDefeated = True16;
            bossDown = true;
        }
    }
    return bossDown;
}

// Bullets become items, every other enemy falls next frame, the stage's spawners stop.
void BossDown() {
    CancelEnemyBullets(1);
    for (ShipRecord& e : Pools.EnemyShipList)
        if (e.HitPoints > 0) e.HitPoints = -1;
    EmptyPatternList();
    FadeOutMusic(5000);
}

void ClearBulletFlash() {
    for (CharacterRecord& b : Pools.EnemyBulletList) b.Flash = False16;
}

// Every other frame: bullets passing close are highlighted, and the first few launch two homing
// shots each.
void Graze() {
    PlayerState& p = Player;
    p.GrazeCount = 0;
    p.GrazeParity = Bool16(!IsTrue(p.GrazeParity));
    if (!IsTrue(p.GrazeParity) || IsTrue(p.PlayerEntering)) return;
    const float px = PlayerCenterX(), py = PlayerCenterY();
    // The homing shots go to MyWeaponList, so bullet references stay valid.
    for (CharacterRecord& b : Pools.EnemyBulletList) {
        if (IsTrue(b.Dead)) continue;
        const float bx = ShotCenterX(b), by = ShotCenterY(b);
        if (!IsTrue(InCircle(px, py, bx, by, static_cast<float>(GrazeRange + b.HitRadius)))) continue;
        b.Flash = True16;
        if (p.GrazeCount >= p.GrazeSparkLimit) continue;
        p.GrazeCount += 1;
        const float a = AngleTo(px, py, bx, by);
        for (int k = 0; k < 2; ++k) {
            const float r = Rnd();
            const float r2 = Rnd();
            CreatePlayerShot(px, py, HomingShotTemplate, ShotHoming, 15 + 3 * r, a - 20 + 40 * r2,
                             HomingDamage);
        }
    }
    if (p.GrazeCount > 0) {
        PlaySoundEffect(GrazeSound, px);
        ResetScoreRateTimer();
    }
}

void LoseShip() {
    PlayerState& p = Player;
    p.MissCount += 1;
    if (p.Lives > 0)
        p.RespawnPending = True16;
    else
        p.GameOverPending = True16;
    for (int32_t i : PlayerPartsExploding) {
        const ShipRecord& part = Pools.MyShipList[static_cast<size_t>(i)];
        Explode(CenterX(part), CenterY(part), part.DeathPattern);
    }
    for (CharacterRecord& s : Pools.MyWeaponList) s.Damage = 0;
    ResetPlayer();
}

void AbsorbHit(float px) {
    StartBomb(0, AbsorbShake);
    PlaySoundEffect(PlayerBlastSound, px);
    StartInvincibility();
}

// The player is a point: the first bullet whose radius covers it hits, and only one per frame.
void HitPlayer() {
    PlayerState& p = Player;
    if (IsTrue(Collisions.PlayerHitSkipped) || Pools.MyShipList.size() < 3) return;
    if (IsTrue(Pools.MyShipList[0].Intangible) || IsTrue(p.PlayerEntering) || IsTrue(p.PlayerInvincible))
        return;
    const float px = PlayerCenterX(), py = PlayerCenterY();
    for (const CharacterRecord& b : Pools.EnemyBulletList) {
        if (IsTrue(b.Dead)) continue;
        if (!IsTrue(InCircle(px, py, ShotCenterX(b), ShotCenterY(b), static_cast<float>(b.HitRadius))))
            continue;
        p.ScoreRate = std::max(p.ScoreRate - (p.ScoreRate - 100) / 3, MinScoreRate);
        if (p.BombStock < 1)
            LoseShip();
        else
            AbsorbHit(px);
        return; // the bullet pool may have been emptied
    }
}

} // namespace

void UpdateCollisions() {
    CollectItems();
    AwardBomb();
    HitEnemies();
    UpdateLinkedPairs();
    if (DestroyEnemies()) BossDown();
    ClearBulletFlash();
    Graze();
    HitPlayer();
}

} // namespace md
