#pragma once
// Keys and clicks as a user makes them, for the widget tests.
//
// A key goes to the window that has the keyboard, as the window system delivers it: shortcuts
// are tried first, then the key reaches that window's focus widget (QApplication::focusWidget()),
// whatever that widget is: the box itself, not an inner line edit a test happens to know of.
// A click goes to the window at a point of a control the user can see, and the window hands
// it to whatever widget is on top there.
//
//   rk::test::user::Click(findChild<QWidget*>("btnOk"));
//   rk::test::user::Type("446.5");
//   rk::test::user::Press(Qt::Key_Tab);
//   rk::test::user::Press(Qt::Key_W, Qt::ControlModifier);   // a menu shortcut

#include <QApplication>
#include <QString>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace rk::test::user {

// The widget the next key goes to; null when no window has the keyboard.
inline QWidget* KeyTarget()
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    if (QWidget* focus = QApplication::focusWidget())
        return focus;
    return QApplication::activeWindow();
}

// Makes `window` the one that has the keyboard, as a click on its title bar does.
inline void Activate(QWidget* window)
{
    window = window->window();
    window->show();
    window->raise();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    QApplication::processEvents();
}

// The key code a character's key sends (letters as capitals, as on a keyboard).
inline Qt::Key KeyOf(QChar c)
{
    const QChar upper = c.toUpper();
    return upper.unicode() >= 0x20 && upper.unicode() < 0x7f ? Qt::Key(upper.unicode()) : Qt::Key_unknown;
}

// Presses and releases one key, with the text it types.
inline void Press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {})
{
    QWidget* target = KeyTarget();
    ASSERT_NE(target, nullptr) << "no window has the keyboard";
    QWindow* window = target->window()->windowHandle();
    ASSERT_NE(window, nullptr) << "the window with the keyboard is not shown";
    QTest::sendKeyEvent(QTest::Click, window, key, text, mods);
    QApplication::processEvents();
}

// Types `text` one key at a time.
inline void Type(const QString& text)
{
    for (const QChar c : text)
        Press(KeyOf(c), Qt::NoModifier, QString(c));
}

// The widget a click at `pos` (in `control`'s coordinates) lands on.
inline QWidget* WidgetAt(QWidget* control, QPoint pos)
{
    QWidget* window = control->window();
    const QPoint inWindow = control->mapTo(window, pos);
    QWidget* hit = window->childAt(inWindow);
    return hit ? hit : window;
}

// Whether a click at `pos` reaches `control` (it is shown, enabled and not covered).
inline bool Reaches(QWidget* control, QPoint pos)
{
    if (!control || !control->isVisible() || !control->isEnabled())
        return false;
    QWidget* hit = WidgetAt(control, pos);
    return hit == control || control->isAncestorOf(hit);
}

inline void MouseAt(QWidget* control, QPoint pos, bool twice)
{
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(Reaches(control, pos))
        << control->objectName().toStdString() << " is hidden, disabled or covered at the click";
    QWidget* window = control->window();
    QWindow* handle = window->windowHandle();
    ASSERT_NE(handle, nullptr);
    const QPoint inWindow = control->mapTo(window, pos);
    if (twice)
        QTest::mouseDClick(handle, Qt::LeftButton, Qt::NoModifier, inWindow);
    else
        QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, inWindow);
    QApplication::processEvents();
}

// Clicks a visible control, by default at its centre.
inline void Click(QWidget* control, QPoint pos)
{
    MouseAt(control, pos, false);
}
inline void Click(QWidget* control)
{
    ASSERT_NE(control, nullptr);
    MouseAt(control, control->rect().center(), false);
}
inline void DoubleClick(QWidget* control, QPoint pos)
{
    MouseAt(control, pos, true);
}

// A click with another button or with Shift/Ctrl held, where the user sees the control.
inline void ClickWith(QWidget* control, QPoint pos, Qt::MouseButton button, Qt::KeyboardModifiers mods)
{
    ASSERT_TRUE(Reaches(control, pos)) << "the control is hidden, disabled or covered";
    QWidget* window = control->window();
    QTest::mouseClick(window->windowHandle(), button, mods, control->mapTo(window, pos));
    QApplication::processEvents();
}

}  // namespace rk::test::user
