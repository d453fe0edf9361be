// ButtonListPage.h: the "Button Configuration" page: the widgets of the button list editor.
#pragma once

#include "configdialog/ButtonListEditor.h"
#include "forms/CommandButton.h"
#include "forms/CommonDialog.h"
#include "forms/FileDrop.h"
#include "forms/Frame.h"
#include "forms/Image.h"
#include "forms/Label.h"
#include "forms/ListBox.h"
#include "forms/TextBox.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace mastline {

class Catalogue;
class IconLoads;
class Pictures;
class Programs;
class Report;

// The file pickers' filters: the designed entries come first, then what a Linux user needs.
inline constexpr const char* kProgramFilter = "Applications (*.exe)|*.exe|Programs (*)|*";
inline constexpr const char* kIconFilter =
    "Icons (*.ico)|*.ico|Pictures (*.png *.svg *.xpm *.bmp *.ico)|*.png;*.svg;*.xpm;*.bmp;*.ico";

// The widgets only show the editor's view: each event copies the user's typing into the editor, runs the
// operation and applies the whole view.
class ButtonListPage {
public:
    ButtonListPage(QWidget& parent, BarModel& model, EditorFlags& flags, const Catalogue& art,
                   Pictures& pictures, const Programs& programs, Report& report,
                   const forms::FileChooser& chooseFile);
    ~ButtonListPage();
    ButtonListPage(const ButtonListPage&) = delete;
    ButtonListPage& operator=(const ButtonListPage&) = delete;

    // The dialog's load steps: the icon preview takes the bar's icon size; the list is filled and its first
    // entry selected; the flags are assigned from the count.
    void SetIconBoxSize(int width, int height);
    void FillList();
    void AssignFlags();

    // A new entry filled in as given, selected and in edit mode, as Create makes one; nothing with 15.
    void AddEntry(const ButtonEntry& filled);

    const ButtonListEditor& Editor() const { return m_editor; }

    forms::ListBox& List1() { return m_list1; }
    forms::Frame& IconBoxFrame() { return m_iconBoxFrame; }
    forms::Image& Up() { return m_up; }
    forms::Image& Down() { return m_down; }
    forms::Image& Create() { return m_create; }
    forms::Image& Delete() { return m_delete; }
    forms::Image& IconBox() { return m_iconBox; }
    forms::Label& Label6() { return m_label6; }
    forms::TextBox& Text1() { return m_text1; }
    forms::TextBox& Text2() { return m_text2; }
    forms::TextBox& Text3() { return m_text3; }
    forms::CommandButton& Command8() { return m_command8; }
    forms::CommandButton& Command9() { return m_command9; }
    forms::CommandButton& Modify() { return m_modify; }
    forms::CommonDialog& CommonDialog1() { return m_commonDialog1; }
    forms::CommonDialog& CommonDialog2() { return m_commonDialog2; }

private:
    void BuildList();
    void BuildImages();
    void BuildProperties();
    void WireEvents();
    void WireImage(forms::Image& image, EditorButton button, void (ButtonListEditor::*click)());
    void Run(const std::function<void()>& operation);
    void CopyTyping();
    void ApplyView();
    void ApplyBoxes();
    void ApplyList();
    void ApplyPictures();
    void ApplyIcon();
    void PickProgram();
    void PickIcon();
    // A drop on the list: the entry that the first file makes, or a sentence saying why there is none.
    void AddDropped(const forms::DroppedItems& items);

    const Catalogue& m_art;
    const BarModel& m_model; // its SettingsDir, where relative icon paths count from
    Pictures& m_pictures;
    const Programs& m_programs; // what a dropped file is, and what the settings folder holds
    Report& m_report;
    ButtonListEditor m_editor;
    bool m_applying {false}; // the list's Click raised by applying the view is no user's choice
    int m_appliedIconLoads {0};
    // What each box was given and what it shows. A box shows text, so bytes of a file that are no UTF-8
    // come back changed; while the user has not touched the box, the bytes given are what it holds.
    struct ShownText {
        std::string Given;
        std::string Shown;
    };
    std::array<ShownText, 3> m_shown {};

    forms::ListBox m_list1;
    forms::Frame m_iconBoxFrame;
    forms::Image m_up;
    forms::Image m_down;
    forms::Image m_create;
    forms::Image m_delete;
    forms::Image m_iconBox;
    forms::Label m_label6;
    forms::Label m_label5;
    forms::TextBox m_text1;
    forms::Label m_label4;
    forms::TextBox m_text2;
    forms::CommandButton m_command8;
    forms::Label m_label3;
    forms::TextBox m_text3;
    forms::CommandButton m_command9;
    forms::CommandButton m_modify;
    forms::CommonDialog m_commonDialog1;
    forms::CommonDialog m_commonDialog2;
    std::unique_ptr<forms::FileDrop> m_listDrop;
    // The preview's load; replacing it drops the picture of an entry no longer shown. Last, so that it goes
    // before the icon box it hands over to.
    std::unique_ptr<IconLoads> m_iconLoad;
};

} // namespace mastline
