// ButtonListEditor.cpp: the list editor's operations on the model and on the page's view.
#include "configdialog/ButtonListEditor.h"

#include "configdialog/FileTitle.h"

#include <algorithm>
#include <utility>

namespace mastline {

ButtonListEditor::ButtonListEditor(BarModel& model, EditorFlags& flags) : m_model(model), m_flags(flags) {}

void ButtonListEditor::FillList()
{
    m_view.Lines.clear();
    m_view.ListIndex = -1;
    for (int p = 0; p < Count(); ++p)
        m_view.Lines.push_back(m_model.Entries[p].Name);
    if (Count() > 0)
        Select(0);
}

void ButtonListEditor::AssignFlags()
{
    m_flags.CreateDisabled = Count() == kMaxEntries;
    m_flags.DeleteDisabled = Count() == 0;
    if (Count() == 0) {
        m_flags.UpDisabled = true;
        m_flags.DownDisabled = true;
        SetPicture(EditorButton::Up, EditorButtonState::Disabled);
        SetPicture(EditorButton::Down, EditorButtonState::Disabled);
        SetPicture(EditorButton::Delete, EditorButtonState::Disabled);
    }
    if (Count() == kMaxEntries)
        SetPicture(EditorButton::Create, EditorButtonState::Disabled);
}

void ButtonListEditor::SelectionChanged(int position)
{
    if (position < -1 || position >= Count())
        return;
    Select(position);
}

void ButtonListEditor::ModifyClick()
{
    // With no line selected there is no entry to edit, so nothing happens, as with an empty list.
    if (Count() == 0 || !HasSelection())
        return;
    const int p = m_view.ListIndex;
    if (m_view.ModifyCaption == kModifyCaption)
        EnterEditMode(p);
    else
        StoreEdits(p);
}

void ButtonListEditor::CreateClick()
{
    AddEntry({0, kNewButtonName, "", ""});
}

void ButtonListEditor::AddEntry(const ButtonEntry& filled)
{
    if (Count() >= kMaxEntries)
        return;
    const int n = Count();
    m_model.Entries[n] = filled;
    m_model.Entries[n].Index = static_cast<std::int16_t>(n + 1);
    m_view.Lines.push_back(filled.Name);
    m_model.EntryCount = static_cast<std::int16_t>(n + 1);
    Select(n);
    m_view.ModifyCaption = kModifyCaption;
    ModifyClick();
    if (Count() == kMaxEntries) {
        m_flags.CreateDisabled = true;
        SetPicture(EditorButton::Create, EditorButtonState::Disabled);
    }
    if (Count() == 1) {
        m_flags.DeleteDisabled = false;
        SetPicture(EditorButton::Delete, EditorButtonState::Normal);
    }
}

void ButtonListEditor::DeleteClick()
{
    if (Count() == 0 || !HasSelection())
        return;
    const int p = m_view.ListIndex;
    const int n = Count();
    int slotToClear = p;
    int nextSelection = p - 1;
    if (p != n - 1) {
        for (int i = p; i <= n - 2; ++i)
            m_model.Entries[i] = m_model.Entries[i + 1];
        for (int i = 0; i <= n - 2; ++i)
            m_model.Entries[i].Index = static_cast<std::int16_t>(i + 1);
        slotToClear = n - 1;
        nextSelection = p;
    }
    m_model.Entries[slotToClear] = ButtonEntry {};
    m_view.Lines.erase(m_view.Lines.begin() + p);
    m_view.ListIndex = -1; // removing the selected line leaves nothing selected
    m_model.EntryCount = static_cast<std::int16_t>(n - 1);
    Select(nextSelection);
    if (Count() == 0) {
        m_flags.UpDisabled = true;
        m_flags.DownDisabled = true;
        m_flags.DeleteDisabled = true;
        SetPicture(EditorButton::Up, EditorButtonState::Disabled);
        SetPicture(EditorButton::Down, EditorButtonState::Disabled);
        SetPicture(EditorButton::Delete, EditorButtonState::Disabled);
    }
    if (Count() == kMaxEntries - 1) {
        m_flags.CreateDisabled = false;
        SetPicture(EditorButton::Create, EditorButtonState::Normal);
    }
}

void ButtonListEditor::UpClick()
{
    if (m_flags.UpDisabled || Count() == 0 || !HasSelection() || m_view.ListIndex < 1)
        return;
    const int p = m_view.ListIndex;
    Swap(p, p - 1);
    Select(p - 1);
}

void ButtonListEditor::DownClick()
{
    if (m_flags.DownDisabled || Count() == 0 || !HasSelection() || m_view.ListIndex > Count() - 2)
        return;
    const int p = m_view.ListIndex;
    Swap(p, p + 1);
    Select(p + 1);
}

void ButtonListEditor::MouseDown(EditorButton button)
{
    if (!FlagOf(button))
        SetPicture(button, EditorButtonState::Pressed);
}

void ButtonListEditor::MouseUp(EditorButton button)
{
    if (!FlagOf(button))
        SetPicture(button, EditorButtonState::Normal);
}

void ButtonListEditor::ProgramChosen(const std::string& path)
{
    SetBoxText(PropertyBox::Path, path);
}

void ButtonListEditor::IconChosen(const std::string& path)
{
    SetBoxText(PropertyBox::Icon, path);
    LoadIcon(path);
}

void ButtonListEditor::SetBoxText(PropertyBox box, std::string text)
{
    m_view.Boxes[static_cast<int>(box)] = std::move(text);
}

// Setting the list's selection to a line refreshes the page at once; -1 only clears it.
void ButtonListEditor::Select(int position)
{
    m_view.ListIndex = position;
    if (position >= 0)
        Refresh();
}

void ButtonListEditor::Refresh()
{
    if (!HasSelection())
        return;
    const int p = m_view.ListIndex;
    const ButtonEntry& entry = m_model.Entries[p];
    LoadIcon(entry.IconPath);
    m_view.Boxes = {entry.Name, FileTitleForBox(entry.ProgramPath), FileTitleForBox(entry.IconPath)};
    m_view.Label6 = "Index: " + std::to_string(entry.Index);
    m_flags.UpDisabled = p == 0;
    SetPicture(EditorButton::Up, p == 0 ? EditorButtonState::Disabled : EditorButtonState::Normal);
    m_flags.DownDisabled = p == Count() - 1;
    SetPicture(EditorButton::Down,
               p == Count() - 1 ? EditorButtonState::Disabled : EditorButtonState::Normal);
    if (EditMode()) {
        // What was typed is dropped: the boxes already show the selected entry.
        SetBoxesEnabled(false);
        m_view.ModifyCaption = kModifyCaption;
    }
}

void ButtonListEditor::EnterEditMode(int position)
{
    const ButtonEntry& entry = m_model.Entries[position];
    m_view.Boxes = {entry.Name, entry.ProgramPath, entry.IconPath};
    SetBoxesEnabled(true);
    m_view.ModifyCaption = kSetCaption;
}

void ButtonListEditor::StoreEdits(int position)
{
    ButtonEntry& entry = m_model.Entries[position];
    entry.Name = m_view.Boxes[static_cast<int>(PropertyBox::Name)];
    entry.ProgramPath = m_view.Boxes[static_cast<int>(PropertyBox::Path)];
    entry.IconPath = m_view.Boxes[static_cast<int>(PropertyBox::Icon)];
    m_view.Lines[position] = entry.Name;
    SetBoxesEnabled(false);
    Renumber();
    m_view.ModifyCaption = kModifyCaption;
    Refresh();
}

int ButtonListEditor::Count() const
{
    return std::clamp<int>(m_model.EntryCount, 0, kMaxEntries);
}

void ButtonListEditor::SetBoxesEnabled(bool enabled)
{
    m_view.BoxesEnabled = enabled;
}

void ButtonListEditor::Renumber()
{
    for (int i = 0; i < Count(); ++i)
        m_model.Entries[i].Index = static_cast<std::int16_t>(i + 1);
}

// Moves the entry at position to other: the list lines and the whole records swap, then every entry is
// renumbered.
void ButtonListEditor::Swap(int position, int other)
{
    std::swap(m_view.Lines[position], m_view.Lines[other]);
    std::swap(m_model.Entries[position], m_model.Entries[other]);
    Renumber();
}

void ButtonListEditor::LoadIcon(const std::string& path)
{
    m_view.IconPath = path;
    ++m_view.IconLoads;
}

void ButtonListEditor::SetPicture(EditorButton button, EditorButtonState state)
{
    m_view.Pictures[static_cast<int>(button) - 1] = EditorButtonPicture(button, state);
}

bool& ButtonListEditor::FlagOf(EditorButton button)
{
    switch (button) {
    case EditorButton::Up:
        return m_flags.UpDisabled;
    case EditorButton::Down:
        return m_flags.DownDisabled;
    case EditorButton::Create:
        return m_flags.CreateDisabled;
    case EditorButton::Delete:
        break;
    }
    return m_flags.DeleteDisabled;
}

} // namespace mastline
