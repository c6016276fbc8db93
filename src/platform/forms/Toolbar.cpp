/*
 * Builds toolbars whose items are kept in m_items as (key, QAction returned by addWidget or
 * addSeparator, QToolButton or null), so each item is reachable by 1-based position or by key.
 * Button is a (toolbar, index) handle that reads and writes through item(), going to the widget
 * for a button and to the action for a separator. A button added without an icon takes one from a
 * key table through IconoDelTema, or shows text only. Clicks leave the toolbar as
 * ButtonClick(key), and BarraDeSeccion assembles the five-button section bar.
 */
#include "platform/forms/Toolbar.h"

#include "platform/errors/Error.h"
#include "platform/forms/Iconos.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

namespace forms {
namespace {

// The icon of a button by its key.
QIcon iconFor(const QString& key)
{
    // The theme icon names and the QStyle fallback handed to IconoDelTema; unused name slots hold
    // nullptr.
    struct Entry {
        const char* key;
        const char* names[3];
        QStyle::StandardPixmap standard;
    };
    static const Entry table[] = {
        {"nuevo", {"document-new", nullptr, nullptr}, QStyle::SP_FileIcon},
        {"modificar", {"document-edit", "document-properties", nullptr}, QStyle::SP_FileDialogDetailedView},
        {"borrar", {"edit-delete", nullptr, nullptr}, QStyle::SP_TrashIcon},
        {"eliminar", {"edit-delete", nullptr, nullptr}, QStyle::SP_TrashIcon},
        {"aceptar", {"dialog-ok", "object-select", "document-save"}, QStyle::SP_DialogApplyButton},
        {"cancelar", {"dialog-cancel", "process-stop", nullptr}, QStyle::SP_DialogCancelButton},
        {"salir", {"application-exit", "window-close", nullptr}, QStyle::SP_DialogCloseButton},
        {"imprimir", {"document-print", nullptr, nullptr}, QStyle::SP_FileDialogContentsView},
        {"disco", {"document-save", "media-floppy", nullptr}, QStyle::SP_DriveFDIcon},
        // The report viewer's (its zoom buttons show their captions alone).
        {"pdf", {"document-save-as", "document-save", nullptr}, QStyle::SP_DialogSaveButton},
        {"primera", {"go-first", "go-first-symbolic", nullptr}, QStyle::SP_MediaSkipBackward},
        {"anterior", {"go-previous", "go-previous-symbolic", nullptr}, QStyle::SP_MediaSeekBackward},
        {"siguiente", {"go-next", "go-next-symbolic", nullptr}, QStyle::SP_MediaSeekForward},
        {"ultima", {"go-last", "go-last-symbolic", nullptr}, QStyle::SP_MediaSkipForward},
    };
    // Linear search by exact key; an unknown key yields a null QIcon, which AddButton turns into a
    // text-only button.
    for (const Entry& e : table)
        if (key == QLatin1String(e.key)) return IconoDelTema({e.names[0], e.names[1], e.names[2]}, e.standard);
    return {};
}

}  // namespace

Toolbar::Toolbar(QWidget* parent) : QToolBar(parent)
{
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
}

Button Toolbar::AddButton(const QString& key, const QString& caption, const QIcon& icon)
{
    // Runs before anything is created, so a duplicate key throws with the toolbar unchanged; empty
    // keys skip the check and may repeat.
    for (const Item& it : m_items)
        if (!key.isEmpty() && it.key == key) throw platform::RuntimeError(platform::ErrKeyNotUnique);

    // Our own QToolButton rather than addAction(): the toolbar's own buttons
    // take no focus, and the clerks must reach these with the keyboard.
    auto* b = new QToolButton(this);
    b->setObjectName(QStringLiteral("btn_") + key);
    b->setText(caption);
    b->setAccessibleName(caption);
    b->setFocusPolicy(Qt::StrongFocus);
    b->setAutoRaise(true);
    // An icon passed by the caller wins over the key's table icon.
    const QIcon shown = icon.isNull() ? iconFor(key) : icon;
    if (shown.isNull()) {
        // Overrides the toolbar's text-under-icon style per button, so an iconless button takes no
        // empty icon space.
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    } else {
        b->setIcon(shown);
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    }
    // The key is captured by value, so the signal carries the key the button was added with.
    connect(b, &QToolButton::clicked, this, [this, key] { emit ButtonClick(key); });
    b->installEventFilter(this);
    QAction* a = addWidget(b);
    // The item is pushed before Count() is read, so the returned index is the new item's 1-based
    // position: after one separator and two buttons, the next button is 4.
    m_items.push_back({key, a, b});
    return Button(this, Count());
}

bool Toolbar::eventFilter(QObject* o, QEvent* e)
{
    // Reaching a button with Tab from the window's other controls, the
    // child window's frame is told of the focus after the button, and Orca
    // names the window instead of the button: the button is told again
    // once that is done.
    if (e->type() == QEvent::FocusIn && QAccessible::isActive()) {
        // The QPointer becomes null if the button is deleted before the timer fires, and the
        // lambda then does nothing.
        const QPointer<QToolButton> b = qobject_cast<QToolButton*>(o);
        // A zero timeout runs the lambda only after the current focus handling is done; the event
        // is re-sent only if the button still has the focus.
        QTimer::singleShot(0, this, [b] {
            if (!b || !b->hasFocus()) return;
            QAccessibleEvent foco(b.data(), QAccessible::Focus);
            QAccessible::updateAccessibility(&foco);
        });
    }
    // The event is never consumed here, so focus handling goes on as usual.
    return QToolBar::eventFilter(o, e);
}

// A separator takes an index of its own, with an empty key and no button.
void Toolbar::AddSeparator() { m_items.push_back({QString(), addSeparator(), nullptr}); }

Button Toolbar::Buttons(int index)
{
    // Positions are 1-based; item() subtracts one to reach m_items.
    if (index < 1 || index > Count()) throw platform::RuntimeError(platform::ErrIndexOutOfBounds);
    return Button(this, index);
}

Button Toolbar::Buttons(const QString& key)
{
    // An empty key never matches, so separators cannot be found by key; the first match is
    // returned, converted to 1-based.
    for (int i = 0; i < Count(); ++i)
        if (!key.isEmpty() && m_items[size_t(i)].key == key) return Button(this, i + 1);
    throw platform::RuntimeError(platform::ErrElementNotFound);
}

// --- Button

QToolButton* Button::widget() const { return m_toolbar->item(m_index).button; }
bool Button::IsSeparator() const { return widget() == nullptr; }
QString Button::Key() const { return m_toolbar->item(m_index).key; }

QString Button::Caption() const
{
    QToolButton* b = widget();
    // A separator has no caption, and setCaption leaves it untouched.
    return b ? b->text() : QString();
}

void Button::setCaption(const QString& caption)
{
    if (QToolButton* b = widget()) {
        b->setText(caption);
        b->setAccessibleName(caption);
    }
}

bool Button::Enabled() const
{
    // The button's own setting, whatever the toolbar's or the window's state.
    QToolButton* b = widget();
    // WA_ForceDisabled is set only by an explicit setEnabled(false) on the widget, so a button
    // disabled through its parent still reports its own setting.
    return b ? !b->testAttribute(Qt::WA_ForceDisabled) : m_toolbar->item(m_index).action->isEnabled();
}

void Button::setEnabled(bool enabled)
{
    if (QToolButton* b = widget())
        b->setEnabled(enabled);
    else
        m_toolbar->item(m_index).action->setEnabled(enabled);
}

// The action, not the widget, decides whether the toolbar lays the item out.
bool Button::Visible() const { return m_toolbar->item(m_index).action->isVisible(); }
// QToolBar shows or hides an item through its action, so visibility is kept there for buttons and
// separators alike.
void Button::setVisible(bool visible) { m_toolbar->item(m_index).action->setVisible(visible); }

Toolbar* BarraDeSeccion(QWidget* parent, const char* name)
{
    auto* tb = new Toolbar(parent);
    tb->setObjectName(QString::fromLatin1(name));
    // The order of these calls fixes indices 1 to 5; a fresh toolbar cannot meet the duplicate-key
    // error.
    tb->AddButton(QStringLiteral("nuevo"), QStringLiteral("Nuevo"));
    tb->AddButton(QStringLiteral("modificar"), QStringLiteral("Modificar"));
    tb->AddButton(QStringLiteral("eliminar"), QStringLiteral("Eliminar"));
    tb->AddButton(QStringLiteral("aceptar"), QStringLiteral("Aceptar"));
    tb->AddButton(QStringLiteral("cancelar"), QStringLiteral("Cancelar"));
    return tb;
}

}  // namespace forms
