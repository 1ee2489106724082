/*
 * Builds the game's data files in memory and writes them below a directory. Generation runs
 * through the sheet, effect and stage tables and pairs each encoded result with its relative path;
 * writing then takes that list in order. Keeping the two apart means that a failed generation
 * touches no file.
 */
#include "assets.h"

#include <cstdio>

#include "font_sheet.h"
#include "platform/files.h"
#include "sheets.h"
#include "songs.h"
#include "sounds.h"
#include "sprite_cells.h"
#include "wave.h"

namespace assetgen {

const CellStrip& Strip(int templateId) {
    for (const CellStrip& s : CellStripTable)
        if (s.Template == templateId) return s;
    return CellStripTable[0]; // every caller names a row of the table
}

namespace {

// Sheets with their own painter are picked by number; other numbers go to the enemy painter, which
// receives the index.
Image PaintSheet(int index) {
    switch (index) {
    case 0: return PaintPlayerSheet();
    case 12: return PaintWeaponSheet();
    case 13: return PaintBulletSheet();
    case 14: return PaintLongBulletSheet();
    case 15: return PaintItemSheet();
    case 16: return PaintBlastSheet();
    default: return PaintEnemySheet(index);
    }
}

} // namespace

std::optional<std::vector<Asset>> GenerateAssets(std::string* error) {
    std::vector<Asset> out;
    for (const SheetInfo& s : SpriteSheetTable)
        out.push_back({std::string("Graphics/") + s.File, EncodeStoredBmp(PaintSheet(s.Index))});
    std::optional<Image> font = PaintFontSheet(error);
    // The font is the one step here that can fail; the sheets made so far are then dropped.
    if (!font) return std::nullopt;
    out.push_back({"Graphics/Font.bmp", EncodeStoredBmp(*font)});
    out.push_back({"Graphics/D.bmp", EncodeStoredBmp(Image(BackWidth, BackHeight))});
    for (int i = 0; i < static_cast<int>(std::size(EffectFiles)); ++i)
        out.push_back(
            {std::string("Se/") + EffectFiles[i], EncodeStereoWave(SynthesiseEffect(i), EffectRate)});
    for (int s = 0; s < StageCount; ++s) {
        char name[32];
        // File numbers start at 1, so stage 0 becomes Bgm/stg01.mid.
        std::snprintf(name, sizeof name, "Bgm/stg%02d.mid", s + 1);
        out.push_back({name, ComposeStageSong(s)});
    }
    return out;
}

bool WriteAssets(const std::filesystem::path& dataDir, const std::vector<Asset>& assets, std::string* error) {
    for (const Asset& a : assets) {
        const std::filesystem::path file = dataDir / a.Path;
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        // The game rewrites the first bytes of its images at load time; a file left read-only
        // by someone else must not stop a rebuild.
        platform::MakeWritable(file);
        // A directory error skips the write. Files written before a failure stay in place.
        if (ec || !platform::WriteFileAtomically(file, a.Bytes)) {
            if (error) *error = "cannot write " + file.string();
            return false;
        }
    }
    return true;
}

} // namespace assetgen
