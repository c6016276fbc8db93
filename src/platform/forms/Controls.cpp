#include "platform/forms/Controls.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <utility>

namespace forms {

namespace {

// A text box as Qt 6.4's own gives it to screen readers, but for its
// text attributes: Qt's give each character a run of no length, and Orca,
// which speaks a box's line run by run, then drops its last character
// ("202" for 2026, nothing for a one-digit number).
class LineaAccesible : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface {
public:
    explicit LineaAccesible(QWidget* w) : QAccessibleWidget(w, QAccessible::EditableText)
    {
        addControllingSignal(QStringLiteral("textChanged(const QString&)"));
        addControllingSignal(QStringLiteral("returnPressed()"));
    }
    QLineEdit* box() const { return static_cast<QLineEdit*>(widget()); }
    bool normal() const { return box()->echoMode() == QLineEdit::Normal; }

    QString text(QAccessible::Text t) const override
    {
        QString s;
        if (t == QAccessible::Value && normal()) s = box()->text();
        if (s.isEmpty()) s = QAccessibleWidget::text(t);
        if (s.isEmpty() && t == QAccessible::Description) s = box()->placeholderText();
        return s;
    }
    void setText(QAccessible::Text t, const QString& text) override
    {
        if (t != QAccessible::Value) return QAccessibleWidget::setText(t, text);
        if (!box()->isReadOnly()) box()->setText(text);
    }
    QAccessible::State state() const override
    {
        QAccessible::State st = QAccessibleWidget::state();
        if (box()->isReadOnly())
            st.readOnly = true;
        else
            st.editable = true;
        if (!normal()) st.passwordEdit = true;
        st.selectableText = true;
        return st;
    }
    // A box named apart from the label beside it ("Nº del primer cheque"
    // under a column's "Nº"): screen readers say a label before the name,
    // so only the labels that say what the name says are given.
    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        auto r = QAccessibleWidget::relations(match);
        const QString nombre = box()->accessibleName();
        if (nombre.isEmpty()) return r;
        r.removeIf([&](const auto& par) {
            if (!(par.second & QAccessible::Label) || !par.first) return false;
            QString texto = par.first->text(QAccessible::Name);
            texto.remove(QLatin1Char('&'));
            texto = texto.trimmed();
            if (texto.endsWith(QLatin1Char(':'))) texto.chop(1);
            return texto.trimmed() != nombre;
        });
        return r;
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // One run of no attributes: the whole text.
    QString attributes(int, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        return {};
    }
    void selection(int i, int* start, int* end) const override
    {
        *start = *end = 0;
        if (i != 0 || !box()->hasSelectedText()) return;
        *start = box()->selectionStart();
        *end = box()->selectionEnd();
    }
    int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int i) override
    {
        if (i == 0) box()->deselect();
    }
    void setSelection(int i, int start, int end) override
    {
        if (i == 0) box()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return box()->cursorPosition(); }
    void setCursorPosition(int p) override { box()->setCursorPosition(p); }
    QString text(int start, int end) const override
    {
        if (!normal()) return {};
        return box()->text().mid(start, end - start);
    }
    int characterCount() const override { return int(box()->text().size()); }
    QRect characterRect(int offset) const override
    {
        const QFontMetrics fm(box()->font());
        const QString shown = box()->displayText();
        const QRect r = box()->contentsRect();
        const int x = r.x() + fm.horizontalAdvance(shown.left(offset));
        const int w = offset < shown.size() ? fm.horizontalAdvance(shown.at(offset)) : 1;
        return QRect(box()->mapToGlobal(QPoint(x, r.y() + (r.height() - fm.height()) / 2)), QSize(w, fm.height()));
    }
    int offsetAtPoint(const QPoint& p) const override { return box()->cursorPositionAt(box()->mapFromGlobal(p)); }
    void scrollToSubstring(int start, int end) override
    {
        box()->setCursorPosition(end);
        box()->setCursorPosition(start);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType b, int* start, int* end) const override
    {
        if (!normal()) return *start = *end = -1, QString();
        return QAccessibleTextInterface::textBeforeOffset(offset, b, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType b, int* start, int* end) const override
    {
        if (!normal()) return *start = *end = -1, QString();
        return QAccessibleTextInterface::textAfterOffset(offset, b, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType b, int* start, int* end) const override
    {
        if (!normal()) return *start = *end = -1, QString();
        if (offset == -2) offset = cursorPosition();
        return QAccessibleTextInterface::textAtOffset(offset, b, start, end);
    }

    void deleteText(int start, int end) override { box()->setText(box()->text().remove(start, end - start)); }
    void insertText(int offset, const QString& text) override { box()->setText(box()->text().insert(offset, text)); }
    void replaceText(int start, int end, const QString& text) override
    {
        box()->setText(box()->text().replace(start, end - start, text));
    }
};

QAccessibleInterface* lineaAccesible(const QString& key, QObject* o)
{
    // A spin box's (a date's) own box is no object of its own, as in Qt.
    if (key == QLatin1String("QLineEdit") && o && o->objectName() != QLatin1String("qt_spinbox_lineedit"))
        return new LineaAccesible(static_cast<QWidget*>(o));
    return nullptr;
}

// A field's lost-focus code may fill the field the focus is moving into (a
// line's total after its price): Qt tells the bus of that box's new text and
// caret before it tells of its focus, and Orca, taking the box as focused
// from the text events, then speaks its value without its label. From the
// moment the focus starts to move until Qt tells where it went, what the
// widget taking the focus reports is dropped: the focus event that follows
// is read with the box's current text.
class FocoPrimero : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusAboutToChange && QAccessible::isActive() && !s_abierto) {
            s_abierto = true;
            s_previo = QAccessible::installUpdateHandler(filtrar);
            // A move that never reaches a focus event does not hold the bus.
            QTimer::singleShot(0, this, &FocoPrimero::cerrar);
        }
        return false;
    }

private:
    static void cerrar()
    {
        if (!std::exchange(s_abierto, false)) return;
        QAccessible::installUpdateHandler(s_previo);
    }
    // On to the bus, as Qt would have sent it. Qt has already applied a
    // table's change to its cache before calling the handler, so a second
    // pass carries a reset instead, which only empties that cache again.
    static void pasar(QAccessibleEvent* e)
    {
        if (s_previo) return s_previo(e);
        QAccessible::installUpdateHandler(nullptr);
        if (e->type() == QAccessible::TableModelChanged) {
            QAccessibleTableModelChangeEvent reset(e->accessibleInterface(),
                                                   QAccessibleTableModelChangeEvent::ModelReset);
            QAccessible::updateAccessibility(&reset);
        } else {
            QAccessible::updateAccessibility(e);
        }
        QAccessible::installUpdateHandler(filtrar);
    }
    static void filtrar(QAccessibleEvent* e)
    {
        if (e->type() == QAccessible::Focus) {
            cerrar();
            if (s_previo)
                s_previo(e);
            else
                QAccessible::updateAccessibility(e);
            return;
        }
        QAccessibleInterface* iface = e->accessibleInterface();
        QObject* de = iface ? iface->object() : e->object();
        QWidget* entrante = QApplication::focusWidget();
        if (entrante && de == entrante && e->type() != QAccessible::TableModelChanged) return;
        pasar(e);
    }
    static inline QAccessible::UpdateHandler s_previo = nullptr;

public:
    static inline bool s_abierto = false;
};

}  // namespace

void AccesibilidadDelKit()
{
    // After QApplication's own (the last one installed is asked first).
    static const bool lineas = (QAccessible::installFactory(lineaAccesible), true);
    (void)lineas;
    static QPointer<FocoPrimero> foco;
    if (!foco && qApp) {
        foco = new FocoPrimero(qApp);
        qApp->installEventFilter(foco);
    }
}

bool FocoEnCamino() { return FocoPrimero::s_abierto; }

QLabel* Etiqueta(const QString& caption, QWidget* buddy, QWidget* parent)
{
    auto* l = new QLabel(caption, parent);
    l->setBuddy(buddy);
    QString name = buddy->accessibleName();
    if (name.isEmpty()) {
        name = caption;
        name.remove(QChar('&'));
        if (name.endsWith(QChar(':'))) name.chop(1);
        name = name.trimmed();
    }
    NombreAccesible(buddy, name);
    return l;
}

void NombreAccesible(QWidget* campo, const QString& nombre)
{
    static const char* const kDelCampo = "dj_nombreDelCampo";
    AccesibilidadDelKit();
    campo->setAccessibleName(nombre);
    for (QWidget* parte : campo->findChildren<QWidget*>()) {
        if (parte->focusPolicy() == Qt::NoFocus || parte->window() != campo->window()) continue;
        if (!parte->property(kDelCampo).toBool()) {
            parte->setProperty(kDelCampo, true);
            if (!parte->accessibleName().isEmpty() && parte->accessibleDescription().isEmpty())
                parte->setAccessibleDescription(parte->accessibleName());
        }
        parte->setAccessibleName(nombre);
    }
}

void Angosto(QComboBox* cbo, int chars)
{
    cbo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbo->setMinimumContentsLength(chars);
}

void NumeroDelPrograma(QLineEdit* box)
{
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::ClickFocus);
    QPalette p = box->palette();
    p.setColor(QPalette::Base, p.color(QPalette::ToolTipBase));
    box->setPalette(p);
}

}  // namespace forms
