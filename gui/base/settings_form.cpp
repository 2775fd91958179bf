/*
 * Helpers shared by the settings forms. They place and close a form that may sit inside a
 * QMdiSubWindow, build the Ok/Close button row, translate the form, and give information boxes a
 * read-only look. The functions reach the MDI window only through the form's parent widget, so a
 * form outside the MDI area is handled too.
 */
#include "gui/base/settings_form.h"

#include <QLayout>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPalette>
#include <QPushButton>
#include <utility>

#include "gui/base/application.h"
#include "gui/base/form_translation.h"

namespace rk {

void PlaceInMdiArea(QWidget* form)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    if (!sub)
        return;
    // The window was sized before the form was translated; longer texts need more room.
    if (QLayout* layout = form->layout())
        layout->activate();
    // expandedTo keeps the larger value of each dimension, so the window only grows. For example,
    // 300x200 with a hint of 340x180 becomes 340x200.
    sub->resize(sub->size().expandedTo(sub->sizeHint()));
    sub->move(20, 20);
}

void CloseForm(QWidget* form)
{
    // Closing the sub-window takes the form with it. A form without one closes itself.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget()))
        sub->close();
    else
        form->close();
}

QHBoxLayout* OkCloseRow(QWidget* form, std::function<void()> store)
{
    auto* ok = new QPushButton(QStringLiteral("&Ok"), form);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->hide();
    auto* close = new QPushButton(QStringLiteral("&Close"), form);
    close->setObjectName(QStringLiteral("btnCancel"));
    // `store` is moved into the lambda and runs before the form closes. An empty function is
    // skipped.
    QObject::connect(ok, &QPushButton::clicked, form, [form, store = std::move(store)] {
        if (store)
            store();
        CloseForm(form);
    });
    QObject::connect(close, &QPushButton::clicked, form, [form] { CloseForm(form); });
    // The layout has no parent. It becomes owned once the caller adds it to the form's layout.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(close);
    return buttons;
}

void TranslateWhenNeeded(QWidget* form)
{
    TranslateWindow(form, true);
}

void MakeReadOnlyBox(QLineEdit* box)
{
    box->setReadOnly(true);
    QPalette palette = box->palette();
    // The box's Base colour is replaced with the Button colour in a copy of its palette, which is
    // then set back on the box.
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    box->setPalette(palette);
}

}  // namespace rk
