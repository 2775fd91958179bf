#pragma once
// Shared fixture of the widget tests: a fresh AppState started in a temporary program folder,
// and scripted answers for prompts, modal dialogs, file dialogs and the ports present.
//
//   class MyTest : public rk::test::GuiTest {};
//   TEST_F(MyTest, X) {
//       WriteFile("English.Ini", "[Language]\nReadOk=Done\n");
//       prompts.answers = {rk::PromptYes};
//       OnModal([](QDialog& d) { Click(d, "btnOk"); });   // the dialog has the keyboard
//       ...
//       EXPECT_EQ(prompts.TextsSeen(), ...);
//   }

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cctype>
#include <deque>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "core/app/app_state.h"
#include "core/lang/messages.h"
#include "gui/base/application.h"
#include "gui/base/message_box.h"
#include "gui/base/modal_dialog.h"
#include "gui/link/port_dialog.h"
#include "tests/support/temp_dir.h"
#include "tests/support/user_input.h"

// Readable QString values in test failures.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace rk::test {

// A text of up to `maxPieces` pieces drawn from `pieces`: what users type or paste by mistake.
template <std::size_t N>
QString RandomText(std::mt19937& random, const char* const (&pieces)[N], int maxPieces)
{
    std::uniform_int_distribution<int> count(0, maxPieces);
    std::uniform_int_distribution<std::size_t> piece(0, N - 1);
    QString text;
    for (int n = count(random); n > 0; --n)
        text += QString::fromUtf8(pieces[piece(random)]);
    return text;
}

// The English words of a text meant to be in another language: runs of two or more Latin
// letters, except units, tone systems, file kinds and hexadecimal numbers ("0x28", "FF").
inline std::vector<std::string> EnglishWords(const std::string& text)
{
    static const std::set<std::string> allowed = {"MHz", "kHz", "QT",  "DQT", "CTCSS", "DCS",
                                                  "dat", "csv", "pdf", "PDF", "Ini",   "RK"};
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t end = i;
        while (end < text.size() && std::isalnum(static_cast<unsigned char>(text[end])))
            ++end;
        if (end == i) {
            ++i;
            continue;
        }
        const std::string word = text.substr(i, end - i);
        const bool hex = word.rfind("0x", 0) == 0 || std::all_of(word.begin(), word.end(), [](char c) {
                             return std::isxdigit(static_cast<unsigned char>(c));
                         });
        const auto letters = std::count_if(
            word.begin(), word.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
        if (letters >= 2 && !hex && !allowed.contains(word))
            words.push_back(word);
        i = end;
    }
    return words;
}

// Answers prompts from a queue and records every prompt. An information box needs no answer;
// a question without a queued answer fails the test and is answered No.
struct ScriptedPrompts {
    std::deque<int> answers;
    std::vector<PromptRequest> seen;

    int Answer(const PromptRequest& r)
    {
        seen.push_back(r);
        if (r.kind == PromptInfo || r.kind == PromptError)
            return PromptOk;
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected question: " << r.caption << " / " << r.text;
            return PromptNo;
        }
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
    std::vector<std::string> TextsSeen() const
    {
        std::vector<std::string> texts;
        for (const PromptRequest& r : seen)
            texts.push_back(r.text);
        return texts;
    }
};

// How the user answers a message box once it is on the screen.
using BoxAnswer = std::function<void(QMessageBox&)>;

namespace box {
inline void Escape(QMessageBox&)
{
    user::Press(Qt::Key_Escape);
}
inline void Enter(QMessageBox&)
{
    user::Press(Qt::Key_Return);
}
// The window's close box (the window manager asks the box to close).
inline void CloseBox(QMessageBox& box)
{
    box.close();
}
inline BoxAnswer Click(QMessageBox::StandardButton button)
{
    return [button](QMessageBox& box) {
        ASSERT_NE(box.button(button), nullptr) << "the box has no such button";
        user::Click(box.button(button));
    };
}
}  // namespace box

// While it lives, questions (kinds other than information and error) are shown in the real
// message box and answered by the user's keys and clicks queued in `answers`; every box is still
// recorded in `prompts.seen`, and notices are answered OK as ScriptedPrompts does.
//
//   RealQuestions real(prompts);
//   real.answers = {box::Escape};
class RealQuestions {
public:
    explicit RealQuestions(ScriptedPrompts& prompts) : prompts_(prompts)
    {
        previous_ = SetPromptHandler([this](const PromptRequest& r) { return Show(r); });
    }
    ~RealQuestions() { SetPromptHandler(std::move(previous_)); }
    RealQuestions(const RealQuestions&) = delete;
    RealQuestions& operator=(const RealQuestions&) = delete;

    std::deque<BoxAnswer> answers;
    // Per question: the default button and the buttons the box offered.
    std::vector<QMessageBox::StandardButton> defaults;
    std::vector<QMessageBox::StandardButtons> buttons;

private:
    int Show(const PromptRequest& r)
    {
        if (r.kind == PromptInfo || r.kind == PromptError)
            return prompts_.Answer(r);
        prompts_.seen.push_back(r);
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected question: " << r.caption << " / " << r.text;
            return PromptCancel;
        }
        BoxAnswer answer = std::move(answers.front());
        answers.pop_front();
        QTimer::singleShot(0, [this, answer] {
            auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(shown, nullptr) << "no message box is shown";
            user::Activate(shown);
            defaults.push_back(shown->standardButton(shown->defaultButton()));
            buttons.push_back(shown->standardButtons());
            answer(*shown);
            // A box the answer did not close would hold the test for ever.
            QTimer::singleShot(2000, shown, [shown] {
                if (shown->isVisible()) {
                    ADD_FAILURE() << "the answer left the box open";
                    shown->done(QMessageBox::Cancel);
                }
            });
        });
        PromptHandler self = SetPromptHandler({});  // the real box, as the program shows it
        const int result = PromptBox(r.caption, r.text, r.kind);
        SetPromptHandler(std::move(self));
        return result;
    }

    ScriptedPrompts& prompts_;
    PromptHandler previous_;
};

// Clicks the named button of a window where the user sees it.
// The window of class T the program has made and not yet freed (there is at most one of each
// at a time), or null: what a test asks for where the program itself keeps no pointer.
template <class T> T* LiveWindow()
{
    for (QWidget* w : QApplication::allWidgets())
        if (auto* window = dynamic_cast<T*>(w))
            return window;
    return nullptr;
}

inline void Click(QWidget& form, const char* buttonName)
{
    auto* button = form.findChild<QAbstractButton*>(QString::fromLatin1(buttonName));
    ASSERT_NE(button, nullptr) << buttonName;
    user::Click(button);
}

// Picks entry `index` of a choice box whose list is open: with the arrow keys and Enter, or with
// a click on the entry.
inline void PickFromOpenList(QComboBox* box, int index, bool byClick)
{
    ASSERT_NE(QApplication::activePopupWidget(), nullptr) << "the list is not open";
    QAbstractItemView* list = box->view();
    ASSERT_EQ(user::KeyTarget(), list);
    if (byClick) {
        const QModelIndex item = list->model()->index(index, box->modelColumn());
        list->scrollTo(item);
        user::Click(list->viewport(), list->visualRect(item).center());
    } else {
        user::Press(Qt::Key_Home);
        for (int i = 0; i < index; ++i)
            user::Press(Qt::Key_Down);
        user::Press(Qt::Key_Return);
    }
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the list stayed open";
}

// Clicks a choice box, which opens its list, and picks the entry showing `text`.
inline void Choose(QComboBox* box, const QString& text, bool byClick = true)
{
    ASSERT_NE(box, nullptr);
    const int index = box->findText(text);
    ASSERT_GE(index, 0) << text.toStdString() << " is not in the list";
    user::Click(box);
    PickFromOpenList(box, index, byClick);
    EXPECT_EQ(box->currentText(), text);
}

// Chooses a menu item with the mouse: the menu's title on the menu bar, then the item.
inline void ChooseFromMenu(QMainWindow& window, const char* menuName, const char* itemName)
{
    auto* menu = window.findChild<QMenu*>(QString::fromLatin1(menuName));
    auto* item = window.findChild<QAction*>(QString::fromLatin1(itemName));
    ASSERT_TRUE(menu && item) << menuName << " / " << itemName;
    user::Click(window.menuBar(), window.menuBar()->actionGeometry(menu->menuAction()).center());
    ASSERT_TRUE(menu->isVisible()) << menuName << " did not open";
    user::Click(menu, menu->actionGeometry(item).center());
}

class GuiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        appDir = dir_.dirString();
        StartUp(app, appDir);
        SetApp(&app);
        SetPromptHandler([this](const PromptRequest& r) { return prompts.Answer(r); });
        SetPortLister([this] { return ports; });
        SetFileDialogHandler([this](FileDialogKind kind) {
            if (fileAnswers.empty()) {
                ADD_FAILURE() << "unexpected file dialog";
                return QString();
            }
            fileDialogs.push_back(kind);
            const QString answer = fileAnswers.front();
            fileAnswers.pop_front();
            return answer;
        });
        SetModalHandler([this](QDialog& dialog) {
            if (modalScripts.empty()) {
                ADD_FAILURE() << "unexpected dialog " << dialog.objectName().toStdString();
                dialog.reject();
                return;
            }
            auto script = std::move(modalScripts.front());
            modalScripts.pop_front();
            // A modal dialog takes the keyboard while it is open and hands it back when it closes.
            const QPointer<QWidget> before = QApplication::activeWindow();
            user::Activate(&dialog);
            script(dialog);
            if (before && before->isVisible())
                user::Activate(before);
        });
    }

    void TearDown() override
    {
        EXPECT_TRUE(prompts.answers.empty()) << "prompt answers left unused";
        EXPECT_TRUE(fileAnswers.empty()) << "file dialog answers left unused";
        EXPECT_TRUE(modalScripts.empty()) << "dialog scripts left unused";
        SetPromptHandler({});
        SetPortLister({});
        SetFileDialogHandler({});
        SetModalHandler({});
        SetApp(nullptr);
    }

    // The next modal dialog, shown with the keyboard, is handed to `script`, which types and clicks
    // in it as the user does.
    void OnModal(ModalHandler script) { modalScripts.push_back(std::move(script)); }

    // A file of the program folder; ready before SetUp, so a test can lay out the folder the
    // program starts in.
    std::string Path(const std::string& name) const { return dir_.dirString() + name; }
    // The shipped language file (data/<name>.Ini) as the current language, messages included.
    void UseShippedLanguage(const std::string& name)
    {
        std::error_code error;
        std::filesystem::copy_file(std::string(RK_DATA_DIR) + name + ".Ini", Path(name + ".Ini"),
                                   std::filesystem::copy_options::overwrite_existing, error);
        ASSERT_FALSE(error) << name << ".Ini: " << error.message();
        app.AllData.LanguageName = name;
        app.AllData.LanguageIndex = name == "Chinese" ? 0 : 1;
        LoadMessages(app.Messages, appDir, name);
    }
    void WriteFile(const std::string& name, const std::string& bytes) const;
    std::string ReadFile(const std::string& name) const;

    AppState app;
    std::string appDir;
    ScriptedPrompts prompts;
    std::vector<std::string> ports;   // the ports present
    std::deque<QString> fileAnswers;  // chosen files, "" = cancelled
    std::vector<FileDialogKind> fileDialogs;
    std::deque<ModalHandler> modalScripts;

private:
    TempDir dir_{"rk5100-gui"};
};

inline void GuiTest::WriteFile(const std::string& name, const std::string& bytes) const
{
    FILE* f = std::fopen(Path(name).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

inline std::string GuiTest::ReadFile(const std::string& name) const
{
    std::string bytes;
    if (FILE* f = std::fopen(Path(name).c_str(), "rb")) {
        char buf[4096];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
            bytes.append(buf, n);
        std::fclose(f);
    }
    return bytes;
}

}  // namespace rk::test
