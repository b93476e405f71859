/*
 * Checks how table text becomes typed rows and back, first through `TSVTable` and then through an
 * asset that stores the rows. `ReadRows` drops the header line and hands each further line to the
 * row's `FromTSV`, either as a range within the whole text or as a copied line. `WriteRows` joins
 * the `ToTSV` lines without a header. `LevelRow` carries blank prefab cells over in a static, so
 * the order of rows matters and each test that uses it sets that static first.
 */
#include "framework/TSVTable.h"

#include "engine/core/TypeRegistry.h"
#include "framework/VEvent.h"
#include "framework/VListAssetTSV.h"
#include "framework/Zeqo.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace game
{
namespace
{

// A design row as the game's tables write them: typed cells in column order, and one carried column
// whose blank cells repeat the last value above.
struct LevelRow : ISupportTSV, ISupportTSV2
{
    // Shared by all rows and kept between tests. A test that forgets to set it would see the last
    // prefab of an earlier table in its first blank cell.
    static inline std::string carriedPrefab;

    int level = 0;
    double cost = 0.0;
    float speed = 0.0f;
    std::string prefab;
    // Holds the result of the last parse, so a test can tell a complete row from one that ended
    // early. It is no column: it is neither written nor described.
    bool lastRead = false;

    // Reads in place: parsing starts at `st` in the whole table text and stops by itself at the
    // line break, so the end index is not needed.
    bool FromTSV(std::string_view tsv, int st, int /*ed*/) override
    {
        lastRead = Zeqo::TryParseTSV(tsv, st, &level, &cost, &speed, &prefab);
        // A blank cell takes the carried value and a filled one replaces it. This runs after a
        // failed parse too, so a short row also gets the carried prefab.
        if (prefab.empty())
        {
            prefab = carriedPrefab;
        }
        else
        {
            carriedPrefab = prefab;
        }
        return lastRead;
    }

    bool FromTSV(const std::string& tsv) override { return FromTSV(tsv, 0, static_cast<int>(tsv.size())); }

    std::string ToTSV() const override { return Zeqo::ToTSV(level, cost, speed, prefab); }

    static void Describe(engine::TypeBuilder<LevelRow>& type)
    {
        type.Field("level", &LevelRow::level);
        type.Field("cost", &LevelRow::cost);
        type.Field("speed", &LevelRow::speed);
        type.Field("prefab", &LevelRow::prefab);
    }

    // Leaves out `lastRead`: rows filled by hand have it false, while rows that were read have it
    // true, and the round trip must still find them equal.
    bool operator==(const LevelRow& other) const
    {
        return level == other.level && cost == other.cost && speed == other.speed && prefab == other.prefab;
    }
};

// A row that only reads copies of its line, and refuses lines without a name.
struct NameRow : ISupportTSV
{
    std::string name;

    // Returning false makes `ReadRows` leave the row out, which is how the "-" line disappears in
    // the cases below. The result of the parse itself is not looked at; only the name decides.
    bool FromTSV(const std::string& tsv) override
    {
        Zeqo::TryParseTSV(tsv, &name);
        return !name.empty() && name != "-";
    }

    std::string ToTSV() const override { return Zeqo::ToTSV(name); }
};

std::vector<std::string> Names(std::string_view text)
{
    std::vector<std::string> names;
    for (const NameRow& row : TSVTable::ReadRows<NameRow>(text, 8))
    {
        names.push_back(row.name);
    }
    return names;
}

TEST(TSVTableTest, LineRulesOfTheTableText)
{
    struct Case
    {
        std::string text;
        std::vector<std::string> expected;
    };

    // The first line counts as the header even when it is empty, as in "\nfirst". Later blank
    // lines are skipped, a carriage return is not part of the cell, and a line that starts with a
    // tab ends the table, so C is not read in the third case with rows.
    const std::vector<Case> cases{
        {"header", {}},
        {"", {}},
        {"header\r\n\r\nA\r\nB", {"A", "B"}},
        {"header\nA\n\tend of table\nC", {"A"}},
        {"header\nA\nB\n", {"A", "B"}},
        {"header\n\n\nx", {"x"}},
        {"\nfirst", {"first"}},
        {"header\nA\n-\nB", {"A", "B"}},
        {"header\nA\tignored cells", {"A"}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Names(c.text), c.expected) << c.text;
    }
}

TEST(TSVTableTest, TypedAndCarriedCellsOfInPlaceRows)
{
    LevelRow::carriedPrefab.clear();
    // The second row has an empty price, "2e1" for speed and a blank prefab, which gives -1, 20
    // and the "box_a" of the row above. The last row has two cells and no line break after them.
    const std::string text = "level\tcost\tspeed\tprefab\n"
                             "0\t1,000.5\t1.5\tbox_a\n"
                             "1\t\t2e1\t\n"
                             "2\tn/a\t3\tbox_c\n"
                             "3\t7";
    const std::vector<LevelRow> rows = TSVTable::ReadRows<LevelRow>(text, 128);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_DOUBLE_EQ(rows[0].cost, 1000.5);
    EXPECT_FLOAT_EQ(rows[0].speed, 1.5f);
    EXPECT_EQ(rows[0].prefab, "box_a");
    EXPECT_DOUBLE_EQ(rows[1].cost, -1.0); // an empty price marks a level that does not exist
    EXPECT_FLOAT_EQ(rows[1].speed, 20.0f);
    EXPECT_EQ(rows[1].prefab, "box_a");
    // Text that is no number reads as -1, the same as an empty cell, so the two cannot be told
    // apart afterwards.
    EXPECT_DOUBLE_EQ(rows[2].cost, -1.0);
    EXPECT_EQ(rows[2].prefab, "box_c");
    // The final line without a break reads its missing cells as empty ones, with success.
    EXPECT_EQ(rows[3].level, 3);
    EXPECT_DOUBLE_EQ(rows[3].cost, 7.0);
    EXPECT_FLOAT_EQ(rows[3].speed, -1.0f);
    EXPECT_EQ(rows[3].prefab, "box_c");
    EXPECT_TRUE(rows[3].lastRead);
}

TEST(TSVTableTest, AShortInPlaceRowStaysAndKeepsItsDefaults)
{
    LevelRow::carriedPrefab = "carried";
    // The line "5" ends at a line break, so parsing stops after the level: the cost keeps 0.0
    // instead of turning into -1, and the row is still returned. "next" is no number and gives
    // level -1.
    const std::vector<LevelRow> rows = TSVTable::ReadRows<LevelRow>("h\n5\nnext", 4);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].level, 5);
    EXPECT_DOUBLE_EQ(rows[0].cost, 0.0);
    EXPECT_FALSE(rows[0].lastRead);
    EXPECT_EQ(rows[1].level, -1);
}

TEST(TSVTableTest, RowsWrittenBackReadTheSame)
{
    LevelRow::carriedPrefab.clear();
    // The values test the number texts: 1234567.25 needs more than six digits, 0.1f must not be
    // written with the digits of its double, and 1e18 and 0.3 must come back equal.
    std::vector<LevelRow> rows(3);
    rows[0].level = 0;
    rows[0].cost = 1234567.25;
    rows[0].speed = 0.1f;
    rows[0].prefab = "ring_small";
    rows[1].level = 1;
    rows[1].cost = 1e18;
    rows[1].speed = -2.5f;
    rows[1].prefab = "ring_small";
    rows[2].level = 2;
    rows[2].cost = 0.3;
    rows[2].speed = 3.0f;
    rows[2].prefab = "ring_big";
    const std::string written = TSVTable::WriteRows(rows);
    // Every cell is followed by a tab, the last one too, so a line ends in a tab and a line break.
    EXPECT_EQ(written.substr(0, written.find('\n')), "0\t1234567.25\t0.1\tring_small\t");
    // The written text has no header, so one is put in front; otherwise the first row would be
    // dropped as the header.
    EXPECT_EQ(TSVTable::ReadRows<LevelRow>("level\tcost\tspeed\tprefab\n" + written, 8), rows);
}

TEST(TSVTableTest, AnOverlongNumberCellStopsTheImport)
{
    // A cell this long is not treated as a bad number with the value -1; the exception leaves
    // `ReadRows` and no rows come back.
    const std::string text = "h\n1\t" + std::string(1024, '9') + "\n2";
    EXPECT_THROW(TSVTable::ReadRows<LevelRow>(text, 4), std::out_of_range);
}

TEST(VListAssetTSVTest, ImportStoresTheRowsAndRaisesTheChangeEvent)
{
    LevelRow::carriedPrefab.clear();
    VListAssetTSV<LevelRow> table;
    table.SetName("DsLevels");
    VEvent changed;
    int changes = 0;
    changed.AddListener(Action([&] { ++changes; }));
    table.onChange = &changed;

    EXPECT_TRUE(table.FromTSV("level\tcost\tspeed\tprefab\n0\t10\t1\tbox\n1\t20\t2\t"));
    ASSERT_EQ(table.Count(), 2u);
    EXPECT_EQ(table[1].prefab, "box");
    EXPECT_EQ(changes, 1);
    // The second row's prefab was blank in the source. It is written as "box", since the row
    // stored the carried value.
    EXPECT_EQ(table.ToTSV(), "0\t10\t1\tbox\t\n1\t20\t2\tbox\t\n");

    // A broken table leaves the rows as they were.
    EXPECT_THROW(table.FromTSV("h\n" + std::string(2000, '1')), std::out_of_range);
    // Still two rows, because the exception came before the new rows replaced the old ones.
    EXPECT_EQ(table.Count(), 2u);

    EXPECT_TRUE(table.FromTSV("header only"));
    EXPECT_EQ(table.Count(), 0u);
    // One event for the first import and one for the empty table; the import that threw raised
    // none.
    EXPECT_EQ(changes, 2);
}

} // namespace
} // namespace game
