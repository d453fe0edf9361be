// ButtonListEditor.h: the button list page's state and every operation on it, apart from its widgets.
#pragma once

#include "art/PictureIndex.h"
#include "configdialog/EditorFlags.h"
#include "model/BarModel.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace mastline {

inline constexpr const char* kModifyCaption = "Modify...";
inline constexpr const char* kSetCaption = "Set";
inline constexpr const char* kNewButtonName = "New Button";

// The three text boxes of the Properties frame.
enum class PropertyBox { Name, Path, Icon }; // Text1, Text2, Text3

// What the page's widgets show. The widgets copy the user's typing into Boxes before each operation and
// apply the whole view after it.
struct ButtonListView {
    std::vector<std::string> Lines; // List1, one line per entry, in bar order
    int ListIndex {-1};             // the selected line, -1 for none
    // Config.Buttons pictures of Up, Down, Create and Delete, in that order.
    std::array<int, 4> Pictures {1, 4, 7, 10};
    std::string ModifyCaption {kModifyCaption}; // "Set" while edit mode is on
    std::array<std::string, 3> Boxes {};        // Text1, Text2, Text3
    bool BoxesEnabled {false};                  // Text1 to Text3, Command8 and Command9
    std::string Label6;
    // IconBox shows LoadIconPicture(IconPath) of the last load; none until the first load.
    std::optional<std::string> IconPath;
    int IconLoads {0}; // counts the loads, so that the widget loads the picture anew each time

    int PictureOf(EditorButton button) const { return Pictures[static_cast<int>(button) - 1]; }
};

// Edits Entries and EntryCount of the model in place; the four flags belong to the dialog object.
class ButtonListEditor {
public:
    ButtonListEditor(BarModel& model, EditorFlags& flags);

    // Page set-up, run by the dialog's load: FillList appends every entry's name and selects the first;
    // AssignFlags then assigns the four flags and their pictures from EntryCount.
    void FillList();
    void AssignFlags();

    void SelectionChanged(int position); // List1's Click: the user (or code) chose a line
    void ModifyClick();                  // Modify and Set
    void CreateClick();
    // Create with the entry's Name, ProgramPath and IconPath in place of "New Button" and two empty paths:
    // the entry is in the model at once (so OK and Apply save it), selected, and in edit mode.
    void AddEntry(const ButtonEntry& filled);
    void DeleteClick();
    void UpClick();
    void DownClick();
    void MouseDown(EditorButton button); // press feedback, whatever mouse button
    void MouseUp(EditorButton button);
    void ProgramChosen(const std::string& path); // the program picker confirmed a file
    void IconChosen(const std::string& path);    // the icon picker confirmed a file

    void SetBoxText(PropertyBox box, std::string text);

    const ButtonListView& View() const { return m_view; }
    bool EditMode() const { return m_view.ModifyCaption == kSetCaption; }
    const EditorFlags& Flags() const { return m_flags; }

private:
    void Select(int position);
    void Refresh();
    void EnterEditMode(int position);
    void StoreEdits(int position);
    void SetBoxesEnabled(bool enabled);
    void Renumber();
    void Swap(int position, int other);
    void LoadIcon(const std::string& path);
    void SetPicture(EditorButton button, EditorButtonState state);
    bool& FlagOf(EditorButton button);
    int Count() const; // EntryCount, kept within 0 to 15 so that every slot addressed exists
    bool HasSelection() const { return m_view.ListIndex >= 0 && m_view.ListIndex < Count(); }

    BarModel& m_model;
    EditorFlags& m_flags;
    ButtonListView m_view;
};

} // namespace mastline
