// ButtonListEditorTest.cpp: the list editor's operations on the model, the view and the four flags.
#include "configdialog/ButtonListEditor.h"

#include "tests/configdialog/PrintEntry.h"

#include <functional>
#include <gtest/gtest.h>
#include <sstream>

namespace mastline {
namespace {

// A model of count entries "E1".."En" whose stored Index is out of step (position + 7), so that every
// renumbering shows.
BarModel ModelWith(int count)
{
    BarModel model;
    for (int p = 0; p < count; ++p) {
        const std::string n = std::to_string(p + 1);
        // The position p counts from 0 and the names from 1: for p = 1 the entry is Index 8, "E2",
        // "/icons/i2.png" and "/usr/bin/prog2". Slots from count onwards keep their default value.
        model.Entries[p] = ButtonEntry {static_cast<std::int16_t>(p + 7), "E" + n, "/icons/i" + n + ".png",
                                        "/usr/bin/prog" + n};
    }
    model.EntryCount = static_cast<std::int16_t>(count);
    return model;
}

// Joins with one blank and does not mark empty lines: "E1", "", "E3" gives two blanks in a row,
// and an empty first line leaves no trace. The test for an empty name therefore looks at Lines[0]
// itself.
std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : " ") + line;
    return text;
}

// Reads the stored Index of the entries in use, in position order. With three entries from
// ModelWith, "7 8 9" means that nothing was renumbered and "1 2 3" that the whole list was.
std::string Indices(const BarModel& model)
{
    std::string text;
    for (int p = 0; p < model.EntryCount; ++p)
        text += (text.empty() ? "" : " ") + std::to_string(model.Entries[p].Index);
    return text;
}

// Runs the set-up calls in the constructor, so a test starts with a filled list and assigned
// flags. The stale argument is what the flags hold before AssignFlags() runs.
struct Fixture {
    explicit Fixture(int count, EditorFlags stale = {}) : model(ModelWith(count)), flags(stale)
    {
        editor.FillList();
        editor.AssignFlags();
    }
    // Keep model and flags above editor. Members are built in the order of their declaration, and
    // the editor's initializer uses both. The tests read an operation's results from these same
    // two objects.
    BarModel model;
    EditorFlags flags;
    ButtonListEditor editor {model, flags};
};

using Pictures4 = std::array<int, 4>; // Up, Down, Create, Delete
using enum EditorButtonState;

// What each of the four picture buttons shows; a case names only the buttons that are not Normal.
struct Faces {
    EditorButtonState Up {Normal};
    EditorButtonState Down {Normal};
    EditorButtonState Create {Normal};
    EditorButtonState Delete {Normal};
};

// The order Up, Down, Create, Delete must match that of the view's Pictures, as the arrays are
// compared element by element. The picture numbers come from EditorButtonPicture, so the tables
// built on this check button states; the press feedback tests check the numbers themselves.
Pictures4 PicturesOf(const Faces& faces)
{
    return {EditorButtonPicture(EditorButton::Up, faces.Up),
            EditorButtonPicture(EditorButton::Down, faces.Down),
            EditorButtonPicture(EditorButton::Create, faces.Create),
            EditorButtonPicture(EditorButton::Delete, faces.Delete)};
}

struct OpenCase {
    int count;
    std::string lines;
    // -1 stands for no selection, which is what an empty list has.
    int selection;
    Faces faces;
    EditorFlags flags;
};

TEST(ButtonListEditorSetUp, FillsListSelectsFirstAndAssignsEveryFlagWhateverTheyHeld)
{
    const std::string fifteen = "E1 E2 E3 E4 E5 E6 E7 E8 E9 E10 E11 E12 E13 E14 E15";
    // The counts are the edges of the rules. With 0 entries there is nothing to move or delete, so
    // Create alone stays enabled. With 1 the selected entry is both first and last, so Up and Down
    // are off. With 3 the first entry can still go down. With 15 the list is full and Create is
    // off.
    const OpenCase cases[] = {
        {.count = 0,
         .lines = "",
         .selection = -1,
         .faces = {.Up = Disabled, .Down = Disabled, .Delete = Disabled},
         .flags = {.UpDisabled = true, .DownDisabled = true, .DeleteDisabled = true}},
        {.count = 1,
         .lines = "E1",
         .selection = 0,
         .faces = {.Up = Disabled, .Down = Disabled},
         .flags = {.UpDisabled = true, .DownDisabled = true}},
        {.count = 3,
         .lines = "E1 E2 E3",
         .selection = 0,
         .faces = {.Up = Disabled},
         .flags = {.UpDisabled = true}},
        {.count = 15,
         .lines = fifteen,
         .selection = 0,
         .faces = {.Up = Disabled, .Create = Disabled},
         .flags = {.UpDisabled = true, .CreateDisabled = true}},
    };
    for (const OpenCase& c : cases) {
        // Flags left over from an earlier load, both ways: set-up assigns all four.
        for (const EditorFlags stale : {EditorFlags {true, true, true, true}, EditorFlags {}}) {
            // Looking at UpDisabled is enough to name the run, because the four stale flags are
            // either all true or all false.
            SCOPED_TRACE("count " + std::to_string(c.count) +
                         (stale.UpDisabled ? ", stale true" : ", stale false"));
            Fixture f(c.count, stale);
            EXPECT_EQ(Joined(f.editor.View().Lines), c.lines);
            EXPECT_EQ(f.editor.View().ListIndex, c.selection);
            EXPECT_EQ(f.editor.View().Pictures, PicturesOf(c.faces));
            EXPECT_EQ(f.flags, c.flags);
            EXPECT_FALSE(f.editor.EditMode());
            EXPECT_FALSE(f.editor.View().BoxesEnabled);
        }
    }
}

TEST(ButtonListEditorSetUp, EmptyListShowsAnEmptyPropertiesFrameAndModifyDoesNothing)
{
    Fixture f(0);
    // Without a selection the click must not enter edit mode, which would show as the caption
    // "Set".
    f.editor.ModifyClick();
    EXPECT_EQ(f.editor.View().ModifyCaption, "Modify...");
    EXPECT_EQ(f.editor.View().Boxes, (std::array<std::string, 3> {}));
    EXPECT_EQ(f.editor.View().Label6, "");
    EXPECT_FALSE(f.editor.View().IconPath.has_value());
}

TEST(ButtonListEditorSetUp, SelectionShowsNameTitlesIndexAndIcon)
{
    Fixture f(2);
    // Bound once and read again after SelectionChanged, so the test relies on View() giving access
    // to the live view and not a copy.
    const ButtonListView& view = f.editor.View();
    // Outside edit mode the boxes show name, program and icon, with both paths cut to the part
    // after the last slash: "/usr/bin/prog1" becomes "prog1".
    EXPECT_EQ(view.Boxes, (std::array<std::string, 3> {"E1", "prog1", "i1.png"}));
    // The label takes the stored Index, here 7, and not the position in the list.
    EXPECT_EQ(view.Label6, "Index: 7");
    EXPECT_EQ(view.IconPath, "/icons/i1.png");
    f.editor.SelectionChanged(1);
    EXPECT_EQ(view.Boxes, (std::array<std::string, 3> {"E2", "prog2", "i2.png"}));
    EXPECT_EQ(view.Label6, "Index: 8");
    // With two entries the second is the last, so Down goes off and Up, which was off for the
    // first, comes back on.
    EXPECT_EQ(view.Pictures, PicturesOf({.Down = Disabled}));
    EXPECT_EQ(f.flags, (EditorFlags {.DownDisabled = true}));
}

enum class Op { Create, Delete, Up, Down };

// One operation on a fresh list of count entries, with the state expected afterwards. A selection
// of -1 leaves the list as set-up made it.
struct OpCase {
    const char* name;
    int count;
    int selection; // selected before the operation
    Op op;
    std::string lines;
    // Stored Index values by position. Those starting at 7 come untouched from ModelWith, and
    // those starting at 1 were renumbered.
    std::string indices;
    int selectionAfter;
    Faces faces;
    EditorFlags flags;
    // Also the expected state of BoxesEnabled, which goes with edit mode.
    bool editMode;
};

// Calls the click handler alone, without the MouseDown and MouseUp that come before a real click,
// so the pictures seen afterwards are those the operation set.
void RunOp(ButtonListEditor& editor, Op op)
{
    switch (op) {
    case Op::Create:
        editor.CreateClick();
        break;
    case Op::Delete:
        editor.DeleteClick();
        break;
    case Op::Up:
        editor.UpClick();
        break;
    case Op::Down:
        editor.DownClick();
        break;
    }
}

std::string Names(int from, int to) // "E<from> ... E<to>"
{
    std::string text;
    for (int k = from; k <= to; ++k)
        text += (text.empty() ? "E" : " E") + std::to_string(k);
    return text;
}

// Gives the Index texts for the table. ModelWith(13) stores p + 7 for p from 0 to 12, which is
// Numbers(7, 19).
std::string Numbers(int from, int to)
{
    std::string text;
    for (int k = from; k <= to; ++k)
        text += (text.empty() ? "" : " ") + std::to_string(k);
    return text;
}

// The rows cover both ends of the list, its middle, and the empty and the full list. An operation
// that cannot apply, such as Up on the first entry or Create with 15 entries, must leave lines,
// indices and selection as they were.
TEST(ButtonListEditorOperations, ListIndicesSelectionPicturesFlagsAndModeAfterEachOperation)
{
    // Create gives the new entry the new count as Index and leaves the others alone: 13 entries
    // keep 7 to 19 and the new one gets 14. A move that takes place renumbers the whole list from
    // 1. Delete renumbers when later entries move down, so removing the first of three gives "1
    // 2", while removing the last leaves "7 8". After a delete the selection keeps its position,
    // or steps back to the new last entry: deleting position 2 of three selects 1.
    const OpCase cases[] = {
        {.name = "create in an empty list",
         .count = 0,
         .selection = -1,
         .op = Op::Create,
         .lines = "New Button",
         .indices = "1",
         .selectionAfter = 0,
         .faces = {.Up = Disabled, .Down = Disabled},
         .flags = {.UpDisabled = true, .DownDisabled = true},
         .editMode = true},
        {.name = "create with 13 entries",
         .count = 13,
         .selection = 0,
         .op = Op::Create,
         .lines = Names(1, 13) + " New Button",
         .indices = Numbers(7, 19) + " 14",
         .selectionAfter = 13,
         .faces = {.Down = Disabled},
         .flags = {.DownDisabled = true},
         .editMode = true},
        {.name = "create with 14 entries",
         .count = 14,
         .selection = 0,
         .op = Op::Create,
         .lines = Names(1, 14) + " New Button",
         .indices = Numbers(7, 20) + " 15",
         .selectionAfter = 14,
         .faces = {.Down = Disabled, .Create = Disabled},
         .flags = {.DownDisabled = true, .CreateDisabled = true},
         .editMode = true},
        {.name = "create with 15 entries",
         .count = 15,
         .selection = 0,
         .op = Op::Create,
         .lines = Names(1, 15),
         .indices = Numbers(7, 21),
         .selectionAfter = 0,
         .faces = {.Up = Disabled, .Create = Disabled},
         .flags = {.UpDisabled = true, .CreateDisabled = true},
         .editMode = false},
        {.name = "delete the first",
         .count = 3,
         .selection = 0,
         .op = Op::Delete,
         .lines = "E2 E3",
         .indices = "1 2",
         .selectionAfter = 0,
         .faces = {.Up = Disabled},
         .flags = {.UpDisabled = true},
         .editMode = false},
        {.name = "delete a middle one",
         .count = 3,
         .selection = 1,
         .op = Op::Delete,
         .lines = "E1 E3",
         .indices = "1 2",
         .selectionAfter = 1,
         .faces = {.Down = Disabled},
         .flags = {.DownDisabled = true},
         .editMode = false},
        {.name = "delete the last",
         .count = 3,
         .selection = 2,
         .op = Op::Delete,
         .lines = "E1 E2",
         .indices = "7 8",
         .selectionAfter = 1,
         .faces = {.Down = Disabled},
         .flags = {.DownDisabled = true},
         .editMode = false},
        {.name = "delete the only",
         .count = 1,
         .selection = 0,
         .op = Op::Delete,
         .lines = "",
         .indices = "",
         .selectionAfter = -1,
         .faces = {.Up = Disabled, .Down = Disabled, .Delete = Disabled},
         .flags = {.UpDisabled = true, .DownDisabled = true, .DeleteDisabled = true},
         .editMode = false},
        {.name = "delete with 15 entries",
         .count = 15,
         .selection = 14,
         .op = Op::Delete,
         .lines = Names(1, 14),
         .indices = Numbers(7, 20),
         .selectionAfter = 13,
         .faces = {.Down = Disabled},
         .flags = {.DownDisabled = true},
         .editMode = false},
        {.name = "delete in an empty list",
         .count = 0,
         .selection = -1,
         .op = Op::Delete,
         .lines = "",
         .indices = "",
         .selectionAfter = -1,
         .faces = {.Up = Disabled, .Down = Disabled, .Delete = Disabled},
         .flags = {.UpDisabled = true, .DownDisabled = true, .DeleteDisabled = true},
         .editMode = false},
        {.name = "up on the second",
         .count = 3,
         .selection = 1,
         .op = Op::Up,
         .lines = "E2 E1 E3",
         .indices = "1 2 3",
         .selectionAfter = 0,
         .faces = {.Up = Disabled},
         .flags = {.UpDisabled = true},
         .editMode = false},
        {.name = "up on the last",
         .count = 3,
         .selection = 2,
         .op = Op::Up,
         .lines = "E1 E3 E2",
         .indices = "1 2 3",
         .selectionAfter = 1,
         .faces = {},
         .flags = {},
         .editMode = false},
        {.name = "up on the first",
         .count = 3,
         .selection = 0,
         .op = Op::Up,
         .lines = "E1 E2 E3",
         .indices = "7 8 9",
         .selectionAfter = 0,
         .faces = {.Up = Disabled},
         .flags = {.UpDisabled = true},
         .editMode = false},
        {.name = "down on the next-to-last",
         .count = 3,
         .selection = 1,
         .op = Op::Down,
         .lines = "E1 E3 E2",
         .indices = "1 2 3",
         .selectionAfter = 2,
         .faces = {.Down = Disabled},
         .flags = {.DownDisabled = true},
         .editMode = false},
        {.name = "down on the first",
         .count = 3,
         .selection = 0,
         .op = Op::Down,
         .lines = "E2 E1 E3",
         .indices = "1 2 3",
         .selectionAfter = 1,
         .faces = {},
         .flags = {},
         .editMode = false},
        {.name = "down on the last",
         .count = 3,
         .selection = 2,
         .op = Op::Down,
         .lines = "E1 E2 E3",
         .indices = "7 8 9",
         .selectionAfter = 2,
         .faces = {.Down = Disabled},
         .flags = {.DownDisabled = true},
         .editMode = false},
        {.name = "up in an empty list",
         .count = 0,
         .selection = -1,
         .op = Op::Up,
         .lines = "",
         .indices = "",
         .selectionAfter = -1,
         .faces = {.Up = Disabled, .Down = Disabled, .Delete = Disabled},
         .flags = {.UpDisabled = true, .DownDisabled = true, .DeleteDisabled = true},
         .editMode = false},
        {.name = "down in an empty list",
         .count = 0,
         .selection = -1,
         .op = Op::Down,
         .lines = "",
         .indices = "",
         .selectionAfter = -1,
         .faces = {.Up = Disabled, .Down = Disabled, .Delete = Disabled},
         .flags = {.UpDisabled = true, .DownDisabled = true, .DeleteDisabled = true},
         .editMode = false},
    };
    for (const OpCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f(c.count);
        // The rows for an empty list have no line to select, so they run with the -1 from set-up.
        if (c.selection >= 0)
            f.editor.SelectionChanged(c.selection);
        RunOp(f.editor, c.op);
        EXPECT_EQ(Joined(f.editor.View().Lines), c.lines);
        EXPECT_EQ(Indices(f.model), c.indices);
        EXPECT_EQ(f.editor.View().ListIndex, c.selectionAfter);
        EXPECT_EQ(f.editor.View().Pictures, PicturesOf(c.faces));
        EXPECT_EQ(f.flags, c.flags);
        EXPECT_EQ(f.editor.EditMode(), c.editMode);
        EXPECT_EQ(f.editor.View().BoxesEnabled, c.editMode);
        // The list lines are always the names of the entries in use.
        ASSERT_EQ(static_cast<int>(f.editor.View().Lines.size()), f.model.EntryCount);
        for (int p = 0; p < f.model.EntryCount; ++p)
            EXPECT_EQ(f.editor.View().Lines[p], f.model.Entries[p].Name);
    }
}

TEST(ButtonListEditorOperations, DeleteWritesTheEmptyEntryIntoTheSlotItFrees)
{
    // Position 0 makes the later entries move down, and position 2 is the last one, where nothing
    // moves. Both must end with slot 2 cleared.
    for (const int selection : {0, 2}) {
        SCOPED_TRACE(selection);
        Fixture f(3);
        f.editor.SelectionChanged(selection);
        f.editor.DeleteClick();
        // Slot 2 lies beyond the new EntryCount of 2, so the list on screen would not show a
        // leftover record there.
        EXPECT_EQ(f.model.Entries[2], ButtonEntry {});
        // After deleting E1, E3 has moved from slot 2 to slot 1. After deleting E3, slot 1 still
        // holds E2.
        EXPECT_EQ(f.model.Entries[1].Name, selection == 0 ? "E3" : "E2");
    }
}

TEST(ButtonListEditorOperations, DeleteOfTheOnlyEntryKeepsThePropertiesFrameAsItWas)
{
    Fixture f(1);
    // A copy, since the boxes are compared with it after the delete.
    const std::array<std::string, 3> shown = f.editor.View().Boxes;
    const int loads = f.editor.View().IconLoads;
    // No entry is left to select, so the properties are not refreshed: boxes and label keep the
    // deleted entry's values and the icon is not loaded again.
    f.editor.DeleteClick();
    EXPECT_EQ(f.editor.View().Boxes, shown);
    EXPECT_EQ(f.editor.View().Label6, "Index: 7");
    EXPECT_EQ(f.editor.View().IconLoads, loads);
}

TEST(ButtonListEditorOperations, MovesSwapWholeRecords)
{
    Fixture f(3);
    f.editor.SelectionChanged(1);
    f.editor.UpClick();
    // Name and both paths travel together, but Index does not. E2 held 8 and E1 held 7 before the
    // move, and both are then numbered by position, 1 and 2.
    EXPECT_EQ(f.model.Entries[0], (ButtonEntry {1, "E2", "/icons/i2.png", "/usr/bin/prog2"}));
    EXPECT_EQ(f.model.Entries[1], (ButtonEntry {2, "E1", "/icons/i1.png", "/usr/bin/prog1"}));
    // The selection follows the moved entry, so the boxes show E2 at its new place.
    EXPECT_EQ(f.editor.View().Boxes[0], "E2");
}

TEST(ButtonListEditorOperations, CreatedEntryIsANewButtonWithEmptyPathsInEditMode)
{
    Fixture f(2);
    f.editor.CreateClick();
    // Index is 3 because the entry is the third one.
    EXPECT_EQ(f.model.Entries[2], (ButtonEntry {3, "New Button", "", ""}));
    EXPECT_EQ(f.model.EntryCount, 3);
    EXPECT_EQ(f.editor.View().Boxes, (std::array<std::string, 3> {"New Button", "", ""}));
    // Create goes straight into edit mode, so the next ModifyClick() stores the boxes.
    EXPECT_EQ(f.editor.View().ModifyCaption, "Set");
    EXPECT_EQ(f.editor.View().Label6, "Index: 3");
}

TEST(ButtonListEditorOperations, CreateAfterFifteenthChangesNothing)
{
    Fixture f(14);
    f.editor.CreateClick();
    // Both this and the view below are copies. References would follow the editor, and the
    // comparisons would then hold whatever the second Create did.
    const BarModel before = f.model;
    const ButtonListView view = f.editor.View();
    f.editor.CreateClick();
    EXPECT_EQ(f.model.EntryCount, 15);
    EXPECT_EQ(f.model.Entries, before.Entries);
    EXPECT_EQ(f.editor.View().Lines, view.Lines);
    EXPECT_EQ(f.editor.View().Boxes, view.Boxes);
}

// ModifyClick() has two roles. Outside edit mode it opens the boxes for the selected entry; in
// edit mode it stores them and closes them again.
TEST(ButtonListEditorEditMode, ModifyShowsFullValuesAndSetStoresThemExactly)
{
    Fixture f(3);
    f.editor.SelectionChanged(1);
    f.editor.ModifyClick();
    // Edit mode swaps the shortened titles for the full paths. Storing reads the boxes, so a title
    // left in one would replace the real path.
    EXPECT_EQ(f.editor.View().Boxes, (std::array<std::string, 3> {"E2", "/usr/bin/prog2", "/icons/i2.png"}));
    EXPECT_TRUE(f.editor.View().BoxesEnabled);
    EXPECT_EQ(f.editor.View().ModifyCaption, "Set");

    // The blanks around the name and the one inside the path test that Set neither trims nor
    // rejects what was typed.
    f.editor.SetBoxText(PropertyBox::Name, "  Editor ");
    f.editor.SetBoxText(PropertyBox::Path, "/opt/no such/editor");
    f.editor.SetBoxText(PropertyBox::Icon, "/opt/editor.svg");
    const int loads = f.editor.View().IconLoads;
    f.editor.ModifyClick();
    // The boxes run name, program, icon, but ButtonEntry lists Index, name, icon, program.
    // Swapping the last two here would compare the wrong paths.
    EXPECT_EQ(f.model.Entries[1], (ButtonEntry {2, "  Editor ", "/opt/editor.svg", "/opt/no such/editor"}));
    // Three blanks follow E1, one from joining and two from the name; two stand before E3, one
    // from the name and one from joining.
    EXPECT_EQ(Joined(f.editor.View().Lines), "E1   Editor  E3");
    // Set renumbers the whole list, not just the edited entry, so 7 8 9 becomes 1 2 3.
    EXPECT_EQ(Indices(f.model), "1 2 3");
    EXPECT_EQ(f.editor.View().ListIndex, 1);
    // Back to titles, the new icon loaded, edit mode off.
    EXPECT_EQ(f.editor.View().Boxes, (std::array<std::string, 3> {"  Editor ", "editor", "editor.svg"}));
    EXPECT_EQ(f.editor.View().IconPath, "/opt/editor.svg");
    // Asks for at least one more load without fixing how many Set makes.
    EXPECT_GT(f.editor.View().IconLoads, loads);
    EXPECT_EQ(f.editor.View().Label6, "Index: 2");
    EXPECT_FALSE(f.editor.EditMode());
    EXPECT_FALSE(f.editor.View().BoxesEnabled);
}

TEST(ButtonListEditorEditMode, SetWithAnEmptyNameGivesAnEmptyLine)
{
    Fixture f(2);
    f.editor.ModifyClick();
    f.editor.SetBoxText(PropertyBox::Name, "");
    f.editor.ModifyClick();
    EXPECT_EQ(f.editor.View().Lines[0], "");
    EXPECT_EQ(f.model.Entries[0].Name, "");
    // The untouched program box must give back the full path, not the title "prog1" that it shows
    // outside edit mode.
    EXPECT_EQ(f.model.Entries[0].ProgramPath, "/usr/bin/prog1");
}

// Leaving the entry in any of these ways discards the edit. Clicking the line that is already
// selected counts too, so SelectionChanged cannot be skipped for an equal index.
TEST(ButtonListEditorEditMode, TypedValuesAreDroppedWhenTheSelectionChanges)
{
    const struct {
        const char* name;
        int selection;
        std::function<void(ButtonListEditor&)> change;
        // The moved entry is followed: from position 1, Up ends at 0 and Down at 2. After a
        // delete, position 1 holds the former third entry, and a fourth entry made by Create is at
        // 3.
        int shownEntry; // model position of the entry whose values the boxes show after
    } cases[] = {
        {"another line clicked", 1, [](ButtonListEditor& e) { e.SelectionChanged(2); }, 2},
        {"the same line clicked again", 1, [](ButtonListEditor& e) { e.SelectionChanged(1); }, 1},
        {"up", 1, [](ButtonListEditor& e) { e.UpClick(); }, 0},
        {"down", 1, [](ButtonListEditor& e) { e.DownClick(); }, 2},
        {"delete leaving an entry selected", 1, [](ButtonListEditor& e) { e.DeleteClick(); }, 1},
        {"create", 1, [](ButtonListEditor& e) { e.CreateClick(); }, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f(3);
        f.editor.SelectionChanged(c.selection);
        f.editor.ModifyClick();
        f.editor.SetBoxText(PropertyBox::Name, "typed");
        // Picked paths are as provisional as typed text, so they must vanish with it.
        f.editor.ProgramChosen("/picked/program");
        f.editor.IconChosen("/picked/icon.png");
        c.change(f.editor);
        // Searches the whole list, so a value stored in the wrong entry, for instance after a
        // move, is found as well.
        for (int p = 0; p < f.model.EntryCount; ++p) {
            EXPECT_NE(f.model.Entries[p].Name, "typed");
            EXPECT_NE(f.model.Entries[p].ProgramPath, "/picked/program");
            EXPECT_NE(f.model.Entries[p].IconPath, "/picked/icon.png");
        }
        const ButtonEntry& shown = f.model.Entries[c.shownEntry];
        EXPECT_EQ(f.editor.View().Boxes[0], shown.Name);
        // For Create the entry's path is an empty string, and the view must hold that empty
        // string; an unset IconPath would not compare equal.
        EXPECT_EQ(f.editor.View().IconPath, shown.IconPath);
        // Create enters edit mode again on its new entry; every other change leaves it off.
        EXPECT_EQ(f.editor.EditMode(), c.name == std::string("create"));
    }
}

// Differs from a delete that leaves an entry selected, which ends edit mode. Here nothing is
// selected afterwards, the mode stays on, and Set has no entry to write to.
TEST(ButtonListEditorEditMode, DeletingTheOnlyEntryKeepsEditModeAndSetDoesNothingUntilACreate)
{
    Fixture f(1);
    f.editor.ModifyClick();
    f.editor.DeleteClick();
    EXPECT_TRUE(f.editor.EditMode());
    f.editor.SetBoxText(PropertyBox::Name, "ghost");
    f.editor.ModifyClick();
    EXPECT_TRUE(f.editor.EditMode());
    EXPECT_EQ(f.model.EntryCount, 0);
    EXPECT_TRUE(f.editor.View().Lines.empty());

    // Create must refill the boxes from its new entry, or the name typed while the list was empty
    // would still be shown.
    f.editor.CreateClick();
    EXPECT_EQ(f.model.Entries[0], (ButtonEntry {1, "New Button", "", ""}));
    EXPECT_EQ(f.editor.View().Boxes, (std::array<std::string, 3> {"New Button", "", ""}));
    EXPECT_TRUE(f.editor.EditMode());
}

TEST(ButtonListEditorEditMode, PickersFillTheBoxesOnlyAndTheIconPickerLoadsTheIconAtOnce)
{
    Fixture f(1);
    f.editor.ModifyClick();
    const int loads = f.editor.View().IconLoads;
    f.editor.ProgramChosen("/usr/bin/gimp");
    f.editor.IconChosen("/usr/share/icons/gimp.png");
    EXPECT_EQ(f.editor.View().Boxes[1], "/usr/bin/gimp");
    EXPECT_EQ(f.editor.View().Boxes[2], "/usr/share/icons/gimp.png");
    EXPECT_EQ(f.editor.View().IconPath, "/usr/share/icons/gimp.png");
    // Exactly one load for the two picks: choosing a program does not touch the icon.
    EXPECT_EQ(f.editor.View().IconLoads, loads + 1);
    // The picked program is only in its box so far. It reaches the model with the ModifyClick()
    // that follows.
    EXPECT_EQ(f.model.Entries[0].ProgramPath, "/usr/bin/prog1");
    f.editor.ModifyClick();
    EXPECT_EQ(f.model.Entries[0].ProgramPath, "/usr/bin/gimp");
    EXPECT_EQ(f.model.Entries[0].IconPath, "/usr/share/icons/gimp.png");
}

TEST(ButtonListEditorPressFeedback, PressedPictureWhileEnabledNothingWhileDisabled)
{
    struct Case {
        EditorButton button;
        int normal, pressed;
    };
    // Literal picture numbers, independent of EditorButtonPicture, which the other tables use for
    // their expected values.
    const Case cases[] = {{EditorButton::Up, 1, 2},
                          {EditorButton::Down, 4, 5},
                          {EditorButton::Create, 7, 8},
                          {EditorButton::Delete, 10, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.button));
        Fixture enabled(3);
        enabled.editor.SelectionChanged(1); // Up and Down enabled too
        enabled.editor.MouseDown(c.button);
        EXPECT_EQ(enabled.editor.View().PictureOf(c.button), c.pressed);
        enabled.editor.MouseUp(c.button);
        EXPECT_EQ(enabled.editor.View().PictureOf(c.button), c.normal);
    }
    // The empty list disables Up, Down and Delete; the full list disables Create.
    Fixture empty(0);
    Fixture full(15);
    // Pointers, so that the rows press the two fixtures themselves and no fixture is copied away
    // from the model and flags its editor was built on.
    const std::pair<Fixture*, EditorButton> disabled[] = {{&empty, EditorButton::Up},
                                                          {&empty, EditorButton::Down},
                                                          {&empty, EditorButton::Delete},
                                                          {&full, EditorButton::Create}};
    for (const auto& [f, button] : disabled) {
        SCOPED_TRACE(static_cast<int>(button));
        // Taken before the press, as a disabled button must keep the picture it has through both
        // events.
        const int before = f->editor.View().PictureOf(button);
        f->editor.MouseDown(button);
        EXPECT_EQ(f->editor.View().PictureOf(button), before);
        f->editor.MouseUp(button);
        EXPECT_EQ(f->editor.View().PictureOf(button), before);
    }
}

// Follows the order of a real click: press, release, operation. The release puts back the normal
// picture of Up, and the operation must then replace it. E2 moves from the second place to the
// first, so Up ends disabled with picture 3 and Down normal with 4.
TEST(ButtonListEditorPressFeedback, ClickAfterPressLeavesThePicturesTheOperationSets)
{
    Fixture f(2);
    f.editor.SelectionChanged(1);
    f.editor.MouseDown(EditorButton::Up);
    f.editor.MouseUp(EditorButton::Up);
    f.editor.UpClick();
    EXPECT_EQ(f.editor.View().PictureOf(EditorButton::Up), 3);
    EXPECT_EQ(f.editor.View().PictureOf(EditorButton::Down), 4);
}

TEST(ButtonListEditorIndex, StoredIndexShowsUntilAnOperationRenumbers)
{
    Fixture f(3);
    f.editor.CreateClick();
    EXPECT_EQ(Indices(f.model), "7 8 9 4");
    // Ends the edit mode that Create started. Without this, the first ModifyClick() would already
    // store the new entry instead of opening the first one.
    f.editor.SelectionChanged(0);
    f.editor.ModifyClick();
    // Stores the boxes unchanged. Even a Set without any edit renumbers the list, turning 7 8 9 4
    // into 1 2 3 4.
    f.editor.ModifyClick();
    EXPECT_EQ(Indices(f.model), "1 2 3 4");
}

} // namespace
} // namespace mastline
