// TranslateForm's rules table over Qt widgets, and PromptBox's kinds.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTimer>
#include <fstream>
#include <iterator>
#include <memory>

#include "gui/app/main_window.h"
#include "gui/base/form_translation.h"
#include "gui/base/qt_translations.h"
#include "gui/settings/function_settings_window.h"
#include "gui_test_support.h"
#include "tests/support/user_input.h"

namespace rk::test {
namespace {

// A grid keeping its headings elsewhere than in the QTableWidget header.
class FirstRowGrid : public QTableWidget, public TranslatableGrid {
public:
    // The constructor builds a 2×2 table and writes its headings "a" and "b" into row 0, not into
    // the header, so translating this grid can only go through the TranslatableGrid overrides
    // below.
    explicit FirstRowGrid(QWidget* parent) : QTableWidget(2, 2, parent)
    {
        setItem(0, 0, new QTableWidgetItem("a"));
        setItem(0, 1, new QTableWidgetItem("b"));
    }
    // Every column has a heading, so the count is 2 here.
    int HeadingCount() const override { return columnCount(); }
    // Headings are numbered from 1: c = 2 reads item(0, 1), which is "b", and the key "gvRow.2=B!"
    // in the test file turns it into "B!".
    QString HeadingText(int c) const override { return item(0, c - 1)->text(); }
    void SetHeadingText(int c, const QString& t) override { item(0, c - 1)->setText(t); }
};

// The widget belongs to `parent` and is freed with it; its object name is the part before the dot
// in the file's keys, such as "L1" in "L1.Caption".
template <typename W> W* Add(QWidget* parent, const char* name)
{
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Starting at entry 2 lets the tests check that replacing the entries keeps the selection.
QComboBox* Combo(QWidget* parent, const char* name)
{
    auto* c = Add<QComboBox>(parent, name);
    c->addItems({"Off", "1", "2"});
    c->setCurrentIndex(2);
    return c;
}

class TranslateFormTest : public GuiTest {
protected:
    // Every widget is made before the file is written; the file is only read when a test calls
    // TranslateForm.
    void SetUp() override
    {
        GuiTest::SetUp();
        // The form is marked "fTest" while the file's section is "[FTEST]"; the first test expects
        // the two to match.
        MarkForm(&form, "fTest");
        form.setWindowTitle("Design");
        Add<QLabel>(&form, "L1")->setText("label");
        Add<QLabel>(&form, "L2")->setText("keeps");
        Add<QPushButton>(&form, "btnOk")->setText("&Ok");
        Add<QCheckBox>(&form, "chVox")->setText("VOX");
        Add<QRadioButton>(&form, "rb1")->setText("radio");
        auto* group = Add<QGroupBox>(&form, "gb");
        group->setTitle("group");
        Add<QLabel>(group, "L3")->setText("nested");  // deep inside the form
        auto* tool = Add<QToolButton>(&form, "tb");
        tool->setText("tool");
        tool->setToolTip("tip");
        auto* action = new QAction("act", &form);
        action->setObjectName("mi");
        action->setToolTip("act tip");
        auto* tabs = Add<QTabWidget>(&form, "pc");
        // The page has no parent until addTab takes it into the tab widget; its name "tsMain" is
        // the key for the tab's text.
        auto* page = new QWidget;
        page->setObjectName("tsMain");
        tabs->addTab(page, "page");
        Combo(&form, "cbPlain");
        // The file has "cbNever.0", yet the test expects this box's entries to stay as they are.
        MarkNeverTranslate(Combo(&form, "cbNever"));
        // The file gives entries 0 and 1, yet the test expects only entry 0 to change: "Aus", "1",
        // "2".
        MarkFirstEntryOnly(Combo(&form, "cbFirst"));
        auto* list = Add<QListWidget>(&form, "lbx");
        list->addItems({"x", "y"});
        list->setCurrentRow(1);
        auto* grid = Add<QTableWidget>(&form, "gvData");
        grid->setColumnCount(3);
        grid->setHorizontalHeaderLabels({"c1", "c2", "c3"});
        auto* never = Add<QTableWidget>(&form, "gvNever");
        never->setColumnCount(1);
        never->setHorizontalHeaderLabels({"n1"});
        MarkNeverTranslate(never);
        auto* custom = new FirstRowGrid(&form);
        custom->setObjectName("gvRow");
        // With no object name, no key in the file can name this label; translation must still pass
        // over it.
        auto* unnamed = new QLabel("unnamed", &form);
        (void)unnamed;
        // This widget is marked as a form of its own, "fChild". Its section is present but empty,
        // so its "L1" keeps its text even though [FTEST] has "L1.Caption".
        auto* child = Add<QWidget>(&form, "");
        MarkForm(child, "fChild");
        Add<QLabel>(child, "L1")->setText("child label");

        // Worked cases: "cbPlain.3=extra" names a fourth entry the box does not have, and the test
        // expects three entries. "gvData.1" and "gvData.3" reach columns 0 and 2, so column 1
        // keeps "c2". "mi.Hint" is present, but the test expects the action's tooltip to stay.
        WriteFile("Test.Ini",
                  "[FTEST]\n"
                  "ftest.caption=Translated form\n"
                  "L1.Caption=Label!\n"
                  "L2.Caption=\n"
                  "L3.Caption=Nested!\n"
                  "btnOk.Caption=OK!\n"
                  "chVox.Caption=VOX!\n"
                  "rb1.Caption=Radio!\n"
                  "gb.Caption=Group!\n"
                  "tb.Caption=Tool!\n"
                  "tb.Hint=Tip!\n"
                  "mi.Caption=Act!\n"
                  "mi.Hint=ignored\n"
                  "tsMain.Caption=Page!\n"
                  "cbPlain.0=Aus\ncbPlain.1=Eins\ncbPlain.2=Zwei\ncbPlain.3=extra\n"
                  "cbNever.0=Aus\n"
                  "cbFirst.0=Aus\ncbFirst.1=Eins\n"
                  "lbx.0=X!\n"
                  "gvData.1=C1!\ngvData.3=C3!\n"
                  "gvNever.1=N1!\n"
                  "gvRow.2=B!\n"
                  "[fChild]\n");
    }

    // findChild searches the whole tree, so "L3" inside the group box and "tsMain" inside the tab
    // widget are found as well.
    template <typename W> W* Find(const char* name) { return form.findChild<W*>(QString::fromLatin1(name)); }
    // The entry texts of the named choice box, in list order, so a whole list can be compared at
    // once.
    QStringList Items(const char* name)
    {
        QStringList items;
        auto* c = Find<QComboBox>(name);
        for (int i = 0; i < c->count(); ++i)
            items << c->itemText(i);
        return items;
    }

    // The fixture owns the form; each widget made in SetUp is its child and is destroyed with it.
    QWidget form;
};

TEST_F(TranslateFormTest, EachKindOfWidgetByItsRule)
{
    // With the lists flag 1, TranslateForm reports true when it found the file.
    EXPECT_TRUE(TranslateForm(&form, "Test", 1));
    EXPECT_EQ(form.windowTitle(), "Translated form");  // names match without regard to case
    EXPECT_EQ(Find<QLabel>("L1")->text(), "Label!");
    EXPECT_EQ(Find<QLabel>("L2")->text(), "");  // an empty value empties
    EXPECT_EQ(Find<QLabel>("L3")->text(), "Nested!");
    EXPECT_EQ(Find<QPushButton>("btnOk")->text(), "OK!");
    EXPECT_EQ(Find<QCheckBox>("chVox")->text(), "VOX!");
    EXPECT_EQ(Find<QRadioButton>("rb1")->text(), "Radio!");
    EXPECT_EQ(Find<QGroupBox>("gb")->title(), "Group!");
    EXPECT_EQ(Find<QToolButton>("tb")->text(), "Tool!");
    EXPECT_EQ(Find<QToolButton>("tb")->toolTip(), "Tip!");
    EXPECT_EQ(Find<QAction>("mi")->text(), "Act!");
    EXPECT_EQ(Find<QAction>("mi")->toolTip(), "act tip");  // a menu item's hint stays
    EXPECT_EQ(Find<QTabWidget>("pc")->tabText(0), "Page!");
    EXPECT_EQ(Items("cbPlain"), (QStringList{"Aus", "Eins", "Zwei"}));
    // Replacing the entries must leave the selection at 2, where Combo put it.
    EXPECT_EQ(Find<QComboBox>("cbPlain")->currentIndex(), 2);
    EXPECT_EQ(Items("cbNever"), (QStringList{"Off", "1", "2"}));
    EXPECT_EQ(Items("cbFirst"), (QStringList{"Aus", "1", "2"}));
    EXPECT_TRUE(MarkedFirstEntryOnly(Find<QComboBox>("cbFirst")));
    EXPECT_EQ(Find<QListWidget>("lbx")->item(0)->text(), "X!");
    // As with the choice box, row 1 stays current after row 0 is renamed.
    EXPECT_EQ(Find<QListWidget>("lbx")->currentRow(), 1);
    auto* grid = Find<QTableWidget>("gvData");
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), "C1!");
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), "c2");
    EXPECT_EQ(grid->horizontalHeaderItem(2)->text(), "C3!");
    EXPECT_EQ(Find<QTableWidget>("gvNever")->horizontalHeaderItem(0)->text(), "n1");
    EXPECT_EQ(Find<QTableWidget>("gvRow")->item(0, 1)->text(), "B!");
    // Another form inside this one keeps its texts: it translates from its own section.
    EXPECT_EQ(form.findChild<QWidget*>("fChild")->findChild<QLabel*>("L1")->text(), "child label");
}

TEST_F(TranslateFormTest, WithoutTheListsFlagComboBoxesStayButListBoxesAndGridsChange)
{
    // Flag 0 leaves every choice box alone, but the list box and the grid headings still change.
    TranslateForm(&form, "Test", 0);
    EXPECT_EQ(Items("cbPlain"), (QStringList{"Off", "1", "2"}));
    EXPECT_EQ(Items("cbFirst"), (QStringList{"Off", "1", "2"}));
    EXPECT_EQ(Find<QListWidget>("lbx")->item(0)->text(), "X!");
    EXPECT_EQ(Find<QTableWidget>("gvData")->horizontalHeaderItem(0)->text(), "C1!");
}

TEST_F(TranslateFormTest, AMissingFileChangesNothing)
{
    // No "Nowhere.Ini" exists in the program folder, so even L2, which the file would empty, keeps
    // its text.
    TranslateForm(&form, "Nowhere", 1);
    EXPECT_EQ(form.windowTitle(), "Design");
    EXPECT_EQ(Find<QLabel>("L2")->text(), "keeps");
    EXPECT_EQ(Items("cbPlain"), (QStringList{"Off", "1", "2"}));
}

TEST_F(GuiTest, PromptBoxKinds)
{
    // Only the yes/no question takes an answer from the queue; the notice is answered OK without
    // one.
    prompts.answers = {PromptYes};
    EXPECT_EQ(PromptBox(std::string("c"), std::string("question"), PromptYesNo), PromptYes);
    EXPECT_EQ(PromptBox(std::string("c"), std::string("notice"), PromptInfo), PromptOk);
    // Kind 5 is neither a question nor a notice: it returns OK, and TextsSeen shows it is not
    // recorded.
    EXPECT_EQ(PromptBox(std::string("c"), std::string("nothing"), 5), PromptOk);
    EXPECT_EQ(prompts.TextsSeen(), (std::vector<std::string>{"question", "notice"}));
    prompts.seen.clear();
    // Prompt takes its text from the messages and uses the Caution caption for an information box.
    Prompt(Msg::OutRange, PromptInfo);
    EXPECT_EQ(prompts.seen.at(0).caption, app.Messages.Caution);
}

// The program as a user starts it, with a shipped language file beside it.
class WindowLanguageTest : public GuiTest {
protected:
    // Copies the shipped file into the temporary program folder, chooses it as the language with
    // the given index and loads its messages. Calling it twice leaves both files beside the
    // program, and the later call's language is the chosen one.
    void UseShipped(const char* language, int index)
    {
        std::ifstream in(std::string(RK_DATA_DIR) + language + ".Ini", std::ios::binary);
        // ASSERT in a void helper only leaves this helper; the test goes on with whatever state is
        // set so far.
        ASSERT_TRUE(in);
        WriteFile(std::string(language) + ".Ini", std::string(std::istreambuf_iterator<char>(in), {}));
        app.AllData.LanguageName = language;
        app.AllData.LanguageIndex = index;
        LoadMessages(app.Messages, appDir, language);
    }
    void StartMainWindow()
    {
        frm = std::make_unique<MainWindow>();
        frm->resize(1280, 900);  // the program starts maximised
        frm->show();
        user::Activate(frm.get());
    }
    // The title of the next modal dialog a command opens (the dialog is then cancelled).
    QString DialogTitle(const char* menuItem)
    {
        QString title;
        OnModal([&title](QDialog& d) {
            title = d.windowTitle();
            d.reject();
        });
        frm->findChild<QAction*>(QString::fromLatin1(menuItem))->trigger();
        EXPECT_TRUE(modalScripts.empty()) << menuItem << " opened no dialog";
        return title;
    }
    // Returning a placeholder when no window has that name turns a window that failed to open into
    // a plain mismatch rather than a null dereference.
    QString ChildTitle(const char* menuItem, const char* formName)
    {
        frm->findChild<QAction*>(QString::fromLatin1(menuItem))->trigger();
        auto* form = frm->findChild<QWidget*>(QString::fromLatin1(formName));
        return form ? form->windowTitle() : QStringLiteral("<not open>");
    }

    std::unique_ptr<MainWindow> frm;
};

TEST_F(WindowLanguageTest, TheFirstLanguageTranslatesEveryWindowWhenItsFileIsThere)
{
    UseShipped("Chinese", 0);
    StartMainWindow();
    EXPECT_EQ(frm->findChild<QWidget*>("fChInfo")->windowTitle(), "信道信息");  // opened by the show step
    EXPECT_EQ(ChildTitle("E1", "fBInfoEdit"), "信道编辑");
    EXPECT_EQ(ChildTitle("E12", "fBFunSet"), "功能设置");
    EXPECT_EQ(ChildTitle("RI0", "fInfoMsg"), "电台信息");
    EXPECT_EQ(DialogTitle("N4"), "机型信息");
    EXPECT_EQ(DialogTitle("C2"), "通信端口");
    EXPECT_EQ(DialogTitle("nLanguage"), "语言设置");
    // The port lister now reports one port, before Ctrl+R asks for it.
    ports = {"COM1"};
    OnModal([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "从电台读取数据");
        d.reject();
    });
    // The key press below goes to the active window, so the main window must have the keyboard.
    user::Activate(frm.get());
    user::Press(Qt::Key_R, Qt::ControlModifier);
    EXPECT_TRUE(modalScripts.empty()) << "Ctrl+R opened no dialog";
}

TEST_F(WindowLanguageTest, TheSecondLanguageTranslatesEveryWindowInItsOwnTexts)
{
    UseShipped("Chinese", 0);  // beside it, but not the chosen one
    UseShipped("English", 1);
    StartMainWindow();
    EXPECT_EQ(frm->findChild<QWidget*>("fChInfo")->windowTitle(), "Channel Information");
    EXPECT_EQ(ChildTitle("E12", "fBFunSet"), "Function Setting");
    EXPECT_EQ(DialogTitle("N4"), "Model Information");
}

TEST_F(WindowLanguageTest, WithoutALanguageFileTheBuiltInTextsStay)
{
    // No language file is written, so the main window keeps its built-in texts and TranslateWindow
    // reports false.
    StartMainWindow();
    EXPECT_EQ(frm->findChild<QWidget*>("fChInfo")->windowTitle(), "Channel Information");
    EXPECT_FALSE(TranslateWindow(frm.get(), true));
}

TEST_F(GuiTest, QtsOwnButtonsFollowTheLanguage)
{
    // The real message box, answered by a click on its No button.
    SetPromptHandler({});
    QStringList buttons;
    // Runs inside the message box's own modal loop: it reads the labels of the box's buttons, then
    // clicks No, which ends PromptBox.
    auto answer = [&buttons] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        for (QAbstractButton* b : box->buttons())
            buttons << b->text();
        user::Click(box->button(QMessageBox::No));
    };
    // Loading Qt's Chinese translations must succeed; Qt's own buttons then read "是(&Y)" and
    // "否(&N)".
    ASSERT_TRUE(UseQtTranslations("Chinese", appDir));
    // Scheduled before PromptBox blocks, so it runs once the box is shown.
    QTimer::singleShot(0, answer);
    EXPECT_EQ(PromptBox(std::string("c"), std::string("q"), PromptYesNo), PromptNo);
    EXPECT_TRUE(buttons.contains("是(&Y)")) << buttons.join(",").toStdString();
    EXPECT_TRUE(buttons.contains("否(&N)")) << buttons.join(",").toStdString();

    // English gives false. The buttons that follow still read "&Yes", Qt's built-in text, so the
    // Chinese texts are no longer in use.
    EXPECT_FALSE(UseQtTranslations("English", appDir));
    buttons.clear();
    QTimer::singleShot(0, answer);
    PromptBox(std::string("c"), std::string("q"), PromptYesNo);
    EXPECT_TRUE(buttons.contains("&Yes")) << buttons.join(",").toStdString();
}

}  // namespace
}  // namespace rk::test
