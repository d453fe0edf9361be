// ButtonListPage.cpp: the button list page's controls, events and the application of the editor's view.
#include "configdialog/ButtonListPage.h"

#include "art/Catalogue.h"
#include "configdialog/DroppedEntry.h"
#include "forms/Screen.h"
#include "platform/Report.h"
#include "platform/pictures/IconLoads.h"
#include "readers/pictures/PictureLimits.h"
#include "settings/RelativePaths.h"

namespace mastline {
namespace {

constexpr int kBoxRed = 255, kBoxGreen = 255, kBoxBlue = 192;

} // namespace

ButtonListPage::ButtonListPage(QWidget& parent, BarModel& model, EditorFlags& flags, const Catalogue& art,
                               Pictures& pictures, const Programs& programs, Report& report,
                               const forms::FileChooser& chooseFile)
    : m_art(art), m_model(model), m_pictures(pictures), m_programs(programs), m_report(report),
      m_editor(model, flags), m_list1(parent), m_iconBoxFrame(parent), m_up(parent), m_down(parent),
      m_create(parent), m_delete(parent), m_iconBox(m_iconBoxFrame.Inner()), m_label6(m_iconBoxFrame.Inner()),
      m_label5(m_iconBoxFrame.Inner()), m_text1(m_iconBoxFrame.Inner()), m_label4(m_iconBoxFrame.Inner()),
      m_text2(m_iconBoxFrame.Inner()), m_command8(m_iconBoxFrame.Inner()), m_label3(m_iconBoxFrame.Inner()),
      m_text3(m_iconBoxFrame.Inner()), m_command9(m_iconBoxFrame.Inner()), m_modify(m_iconBoxFrame.Inner()),
      m_commonDialog1(parent, chooseFile), m_commonDialog2(parent, chooseFile)
{
    BuildList();
    BuildImages();
    BuildProperties();
    WireEvents();
    m_listDrop = std::make_unique<forms::FileDrop>(
        *m_list1.Widget(), [this](const forms::DroppedItems& items) { AddDropped(items); });
}

ButtonListPage::~ButtonListPage() = default;

void ButtonListPage::AddEntry(const ButtonEntry& filled)
{
    Run([this, &filled] { m_editor.AddEntry(filled); });
}

void ButtonListPage::AddDropped(const forms::DroppedItems& items)
{
    const DropResult result =
        EntryForDrop(items.UriList, static_cast<int>(m_editor.View().Lines.size()), m_programs);
    if (result.Entry)
        AddEntry(*result.Entry);
    else
        m_report.Failure(kDropTitle, result.Problem);
}

void ButtonListPage::BuildList()
{
    m_list1.Move(75, 225, 3135, 4110);
    m_list1.SetBackColor(255, 224, 192);
    m_list1.SetFont("Arial", 9, true);
    m_list1.SetAccessibleName("Buttons");
}

void ButtonListPage::BuildImages()
{
    // The pictures carry the words; the keyboard and screen readers need them too.
    const struct {
        forms::Image& image;
        EditorButton button;
        int left, top;
        const char* name;
    } images[] = {{m_up, EditorButton::Up, 3315, 3405, "Up"},
                  {m_down, EditorButton::Down, 3315, 3870, "Down"},
                  {m_create, EditorButton::Create, 5505, 3405, "Create"},
                  {m_delete, EditorButton::Delete, 5505, 3870, "Delete"}};
    for (const auto& entry : images) {
        entry.image.Move(entry.left, entry.top, 960, 465);
        entry.image.SetTabStop(true);
        entry.image.SetAccessibleName(entry.name);
        entry.image.SetPicture(
            m_art.ConfigButtons().ListImages(EditorButtonPicture(entry.button, EditorButtonState::Normal)));
    }
}

void ButtonListPage::BuildProperties()
{
    m_iconBoxFrame.Move(3300, 120, 3180, 3060);
    m_iconBoxFrame.SetCaption("Properties");
    m_iconBox.SetStretch(true);
    m_iconBox.Move(150, 300, 720, 720);
    m_iconBox.SetAccessibleName("Icon preview"); // else it is called after its frame
    m_label6.Move(1500, 600, 990, 165);
    // Each box is named for screen readers by the label beside it, without its colon.
    const struct {
        forms::Label& label;
        int left, top, width;
        const char* caption;
        forms::TextBox& box;
    } labels[] = {{m_label5, 75, 1200, 555, "Name:", m_text1},
                  {m_label4, 75, 1650, 420, "Path:", m_text2},
                  {m_label3, 75, 2100, 465, "Icon:", m_text3}};
    for (const auto& entry : labels) {
        entry.label.Move(entry.left, entry.top, entry.width, 240);
        entry.label.SetCaption(entry.caption);
        const std::string caption = entry.caption;
        entry.box.SetAccessibleName(caption.substr(0, caption.size() - 1));
    }
    const struct {
        forms::TextBox& box;
        int top, width;
    } boxes[] = {{m_text1, 1125, 2415}, {m_text2, 1575, 1965}, {m_text3, 2025, 1965}};
    for (const auto& entry : boxes) {
        entry.box.Move(675, entry.top, entry.width, 285);
        entry.box.SetBackColor(kBoxRed, kBoxGreen, kBoxBlue);
        entry.box.SetEnabled(false);
    }
    const struct {
        forms::CommandButton& button;
        int top;
        const char* name;
    } pickers[] = {{m_command8, 1575, "Choose the program file"}, {m_command9, 2025, "Choose the icon file"}};
    for (const auto& entry : pickers) {
        entry.button.Move(2700, entry.top, 390, 315);
        entry.button.SetCaption("...");
        entry.button.SetAccessibleName(entry.name);
        entry.button.SetToolTipText(entry.name);
        entry.button.SetEnabled(false);
    }
    m_modify.Move(900, 2550, 1290, 345);
    m_modify.SetCaption(kModifyCaption);
}

void ButtonListPage::WireEvents()
{
    m_list1.Click = [this] {
        if (!m_applying)
            Run([this] { m_editor.SelectionChanged(m_list1.ListIndex()); });
    };
    m_modify.Click = [this] { Run([this] { m_editor.ModifyClick(); }); };
    WireImage(m_up, EditorButton::Up, &ButtonListEditor::UpClick);
    WireImage(m_down, EditorButton::Down, &ButtonListEditor::DownClick);
    WireImage(m_create, EditorButton::Create, &ButtonListEditor::CreateClick);
    WireImage(m_delete, EditorButton::Delete, &ButtonListEditor::DeleteClick);
    m_command8.Click = [this] { PickProgram(); };
    m_command9.Click = [this] { PickIcon(); };
}

void ButtonListPage::WireImage(forms::Image& image, EditorButton button, void (ButtonListEditor::*click)())
{
    image.MouseDown = [this, button](const forms::MouseArgs&) { Run([&] { m_editor.MouseDown(button); }); };
    image.MouseUp = [this, button](const forms::MouseArgs&) { Run([&] { m_editor.MouseUp(button); }); };
    image.Click = [this, click] { Run([&] { (m_editor.*click)(); }); };
}

void ButtonListPage::SetIconBoxSize(int width, int height)
{
    m_iconBox.SetHeight(height);
    m_iconBox.SetWidth(width);
}

void ButtonListPage::FillList()
{
    Run([this] { m_editor.FillList(); });
}

void ButtonListPage::AssignFlags()
{
    Run([this] { m_editor.AssignFlags(); });
}

void ButtonListPage::PickProgram()
{
    m_commonDialog1.SetFilter(kProgramFilter);
    if (m_commonDialog1.ShowOpen())
        Run([this] { m_editor.ProgramChosen(m_commonDialog1.FileName()); });
}

void ButtonListPage::PickIcon()
{
    m_commonDialog2.SetFilter(kIconFilter);
    if (m_commonDialog2.ShowOpen())
        Run([this] { m_editor.IconChosen(m_commonDialog2.FileName()); });
}

void ButtonListPage::Run(const std::function<void()>& operation)
{
    CopyTyping();
    operation();
    ApplyView();
}

void ButtonListPage::CopyTyping()
{
    const std::array<forms::TextBox*, 3> boxes {&m_text1, &m_text2, &m_text3};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const std::string text = boxes[i]->Text();
        m_editor.SetBoxText(static_cast<PropertyBox>(i), text == m_shown[i].Shown ? m_shown[i].Given : text);
    }
}

void ButtonListPage::ApplyView()
{
    const ButtonListView& view = m_editor.View();
    ApplyList();
    ApplyPictures();
    ApplyIcon();
    ApplyBoxes();
    forms::Control* const editable[] = {&m_text1, &m_text2, &m_text3, &m_command8, &m_command9};
    for (forms::Control* control : editable)
        control->SetEnabled(view.BoxesEnabled);
    m_modify.SetCaption(view.ModifyCaption);
    m_label6.SetCaption(view.Label6);
}

void ButtonListPage::ApplyBoxes()
{
    const std::array<forms::TextBox*, 3> boxes {&m_text1, &m_text2, &m_text3};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const std::string& given = m_editor.View().Boxes[i];
        boxes[i]->SetText(given);
        m_shown[i] = ShownText {given, boxes[i]->Text()};
    }
}

void ButtonListPage::ApplyList()
{
    const ButtonListView& view = m_editor.View();
    const int count = static_cast<int>(view.Lines.size());
    m_applying = true;
    if (m_list1.ListCount() != count) {
        while (m_list1.ListCount() > 0)
            m_list1.RemoveItem(m_list1.ListCount() - 1);
        for (const std::string& line : view.Lines)
            m_list1.AddItem(line);
    } else {
        for (int i = 0; i < count; ++i)
            if (m_list1.List(i) != view.Lines[i])
                m_list1.SetList(i, view.Lines[i]);
    }
    if (m_list1.ListIndex() != view.ListIndex)
        m_list1.SetListIndex(view.ListIndex);
    m_applying = false;
}

void ButtonListPage::ApplyPictures()
{
    const ButtonListView& view = m_editor.View();
    const std::pair<forms::Image*, EditorButton> images[] = {{&m_up, EditorButton::Up},
                                                             {&m_down, EditorButton::Down},
                                                             {&m_create, EditorButton::Create},
                                                             {&m_delete, EditorButton::Delete}};
    for (const auto& [image, button] : images) {
        const int picture = view.PictureOf(button);
        if (!image->Picture() || !image->Picture()->IsFrom(m_art.ConfigButtons().Name(), picture))
            image->SetPicture(m_art.ConfigButtons().ListImages(picture));
    }
}

// Every refresh loads the icon file anew, as the bar's layout does: nothing is cached. A file may be slow and
// a theme lookup long, so the workers load it and the box shows it when it comes, never holding up the
// page; until then the box is empty rather than showing the icon of another entry.
void ButtonListPage::ApplyIcon()
{
    const ButtonListView& view = m_editor.View();
    if (view.IconLoads == m_appliedIconLoads)
        return;
    m_appliedIconLoads = view.IconLoads;
    m_iconLoad = std::make_unique<IconLoads>(m_pictures, m_report);
    m_iconBox.SetPicture(nullptr);
    if (!view.IconPath)
        return;
    const IconSize size {kIconPictureSide, forms::Screen::DevicePixelRatio()};
    m_iconLoad->Start([path = *view.IconPath, folder = m_model.SettingsDir,
                       &programs = m_programs] { return IconPathIn(folder, path, programs); },
                      size, [this](PicturePtr picture) { m_iconBox.SetPicture(std::move(picture)); });
}

} // namespace mastline
