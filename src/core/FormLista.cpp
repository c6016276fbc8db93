/*
 * Implements the shared list window and the row object it hands to each list. FormLista builds its
 * toolbar, data control and grid from a Definicion and reloads the grid on activation. It sends
 * the new, modify and delete keys to the list's pure virtual hooks and any other key to OtroBoton.
 * Before a modify or delete, FilaActual builds a select from the selected row's key columns, and
 * LeerFila reads that row again. The result is a FilaLista whose converters record the first
 * conversion failure instead of throwing. EjecutarBorrado runs a list's delete statement and
 * reloads the list.
 */
#include "core/FormLista.h"

#include "core/General.h"
#include "core/Matricula.h"
#include "core/MenuPrincipal.h"
#include "core/de1.h"
#include "platform/ado/Recordset.h"
#include "platform/errors/Error.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Toolbar.h"
#include "platform/forms/Trap.h"
#include "platform/text/Text.h"

#include <QRegularExpression>
#include <QVBoxLayout>

// ---------------------------------------------------------------- FilaLista

FilaLista::FilaLista(QStringList textos, std::span<const forms::ColumnaGrilla> columnas, QStringList campos,
                     QString registro, QString clave)
    : m_textos(std::move(textos)), m_columnas(columnas), m_campos(std::move(campos)), m_registro(std::move(registro)),
      m_clave(std::move(clave))
{
}

// value() gives an empty string for a column outside the row, with no exception.
QString FilaLista::Texto(int c) const { return m_textos.value(c); }

// A non-blank text is returned untrimmed.
QString FilaLista::TextoOVacio(int c) const { return text::Trim(Texto(c)).isEmpty() ? QString() : Texto(c); }

// The column as the clerk knows it: its caption, or the view's name for a hidden one.
QString FilaLista::Dato(int c) const
{
    // The caption is used only when the column is in the table and its caption is non-null and
    // non-empty; otherwise the view's field name, or empty past the last field.
    if (c < int(m_columnas.size()) && m_columnas[size_t(c)].caption && *m_columnas[size_t(c)].caption)
        return QString::fromUtf8(m_columnas[size_t(c)].caption);
    return m_campos.value(c);
}

// Each failed conversion returns a value-initialised result (0, or an empty QString), so later
// cells still convert. rango is appended to the message and is empty except for the matrícula.
template <class F> auto FilaLista::Numero(int c, F convertir, const QString& rango) -> decltype(convertir(QString()))
{
    const QString t = Texto(c);
    try {
        return convertir(t);
    } catch (const platform::Error&) {
        // Only the first failure is kept, so the message names the first column that could not be
        // converted.
        if (m_problema.isEmpty())
            m_problema = text::Trim(t).isEmpty()
                ? QStringLiteral("No se puede modificar %1 porque no tiene cargado el dato \"%2\".")
                      .arg(m_registro, Dato(c))
                : QStringLiteral("No se puede modificar %1 porque el dato \"%2\" (%3) no es un número válido%4.")
                      .arg(m_registro, Dato(c), t, rango);
        return {};
    }
}

std::int16_t FilaLista::Int(int c)
{
    // Any platform::Error that text::CInt throws becomes the row's problem, and the result is 0.
    return Numero(c, [](const QString& t) { return text::CInt(t); });
}

std::int32_t FilaLista::Lng(int c)
{
    return Numero(c, [](const QString& t) { return text::CLng(t); });
}

double FilaLista::Dbl(int c)
{
    return Numero(c, [](const QString& t) { return text::CDbl(t); });
}

// A blank cell gives 0 with no message; a non-blank text that fails still records one.
double FilaLista::DblOCero(int c) { return text::Trim(Texto(c)).isEmpty() ? 0 : Dbl(c); }

QString FilaLista::Matricula(int c)
{
    return Numero(
        c,
        [](const QString& t) {
            // A refused matrícula is reported as a type mismatch so that Numero builds the message
            // with Matricula::Rango() appended. An accepted one is returned exactly as stored.
            if (!Matricula::Aceptable(t)) throw platform::RuntimeError(platform::ErrTypeMismatch);
            return t;
        },
        Matricula::Rango());
}

// ---------------------------------------------------------------- FormLista

FormLista::FormLista(const Definicion& d) : m_def(d)
{
    // m_def keeps only a reference to d, so the Definicion must outlive the window.
    forms::Nombrado(this, d.nombre);
    setCaption(QString::fromUtf8(d.caption));

    tlbMonedas = forms::Nombrado(new forms::Toolbar(this), "tlbMonedas");
    // Buttons are added in definition order; a Boton with a null key adds a separator in its
    // place.
    for (const Boton& b : d.botones) {
        if (b.key)
            tlbMonedas->AddButton(QString::fromLatin1(b.key), QString::fromUtf8(b.caption));
        else
            tlbMonedas->AddSeparator();
    }
    connect(tlbMonedas, &forms::Toolbar::ButtonClick, this, &FormLista::tlbMonedas_ButtonClick);

    m_ado = forms::Nombrado(new forms::DataControl(this), d.ado);
    m_grilla = forms::Nombrado(new forms::DataGrid(this), d.grilla);
    m_grilla->setAccessibleName(Caption());
    // The grid is bound to the data control now; it gets a recordset only when CargarGrilla
    // succeeds.
    m_grilla->setDataSource(m_ado);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(tlbMonedas);
    // Stretch 1 gives the grid all the height the toolbar leaves.
    layout->addWidget(m_grilla, 1);
}

QSize FormLista::sizeHint() const { return DentroDelArea(m_def.tamanio); }

void FormLista::Form_Load() { Move(0, 0); }

void FormLista::Form_Activate()
{
    forms::Atrapar([this] {
        // Runs inside Atrapar, so an error from MostrarLista skips the focus change.
        MostrarLista();
        // The arrow keys move through the list as soon as it shows.
        m_grilla->setFocus(Qt::ActiveWindowFocusReason);
    });
}

void FormLista::MostrarLista()
{
    // On an unchanged database the list's reader is handed out again and
    // the grid keeps what it shows: nothing is read twice.
    CargarGrilla();
    if (HayFilas()) {
        const auto& rs = m_ado->Recordset;
        rs->MoveFirst();
        m_grilla->setRow(0);
        // Moving the recordset to its first record, setting grid row 0 and adding that bookmark
        // make the first row both current and shown as selected.
        m_grilla->SelBookmarks().Add(rs->Bookmark());
    }
    // Also runs after a failed reload, so the buttons follow whichever recordset the grid still
    // holds.
    HabilitarBotones();
}

void FormLista::Form_Unload(int& cancel)
{
    (void)cancel;
    // cancel is never set, so unloading always goes ahead, and the main window's menus are enabled
    // again.
    MenuPrincipal::HabDeshabMenu(true);
}

void FormLista::tlbMonedas_ButtonClick(const QString& key)
{
    // Atrapar catches an error from any branch, so a failing click ends without leaving the
    // handler.
    forms::Atrapar([&] {
        if (key == QLatin1String("salir")) {
            Unload();
        } else if (key == QLatin1String("nuevo")) {
            AbrirEditor(1);
        } else if (key == QLatin1String("modificar")) {
            std::optional<FilaLista> fila = FilaActual();
            // The editor opens only when the row was read again and CargarSeleccionada accepted
            // it.
            if (fila && CargarSeleccionada(*fila)) AbrirEditor(2);
        } else if (key == QLatin1String("borrar")) {
            const std::optional<FilaLista> fila = FilaActual();
            if (!fila) return;
            const QString titulo = QString::fromUtf8(m_def.tituloBorrar);
            // The second question is skipped when it is null. Any answer other than Yes to either
            // question ends without deleting.
            for (const char* pregunta : {m_def.preguntaBorrar, m_def.segundaPregunta})
                if (pregunta
                    && forms::MsgBox(QString::fromUtf8(pregunta), forms::vbYesNo + forms::vbQuestion, titulo)
                        != forms::vbYes)
                    return;
            Borrar(*fila);
            HabilitarBotones();
        } else {
            OtroBoton(key);
        }
    });
}

bool FormLista::HayFilas() const
{
    const auto& rs = m_ado->Recordset;
    // False for a missing recordset, one that is not open, or one with no records.
    return rs && rs->State() == ado::adStateOpen && rs->RecordCount() >= 1;
}

void FormLista::HabilitarBotones()
{
    const bool hayFilas = HayFilas();
    for (size_t i = 0; i < m_def.botones.size(); ++i)
        if (m_def.botones[i].conFila) tlbMonedas->Buttons(int(i) + 1).setEnabled(hayFilas);
}

void FormLista::CargarGrilla()
{
    auto rs = std::make_shared<ado::Recordset>();
    // The grid keeps what it showed when the view cannot be read.
    if (!forms::Atrapar(
            [&] { rs->Open(QString::fromUtf8(m_def.sql), de1::conn(), ado::adOpenKeyset, ado::adLockOptimistic); }))
        return;
    m_ado->Recordset = std::move(rs);
    m_ado->Refresh();
    // Column captions and formats are applied again after every successful reload.
    FormatearGrilla();
}

void FormLista::FormatearGrilla() { forms::AplicarColumnas(*m_grilla, m_def.columnas); }

namespace {

// A key's value as SQL text, as the engine stored it.
QString literal(const ado::Variant& v)
{
    // Integers become digits, doubles and dates go through the SQL formatters, text is quoted with
    // its quotes doubled, and every other type becomes null.
    switch (v.type()) {
    case ado::Variant::Type::Integer: return QString::number(v.integer());
    case ado::Variant::Type::Double: return text::NumeroSQL(v.real());
    case ado::Variant::Type::Date: return text::FechaSQL(v.date());
    case ado::Variant::Type::Text: return General::TextoSQL(v.text());
    default: return QStringLiteral("null");
    }
}

}  // namespace

std::optional<FilaLista> FormLista::FilaActual()
{
    const auto& rs = m_ado->Recordset;
    const long fila = m_grilla->Row();
    // A list with no rows, no current grid row or no declared key columns gives nullopt without a
    // message.
    if (!HayFilas() || fila < 0 || m_def.clave.empty()) return std::nullopt;
    // The grid's text first: a row that could not be read says so here.
    (void)m_grilla->Text(m_def.clave.front());
    // Takes the first word after "from", case-insensitively: "SELECT a,b FROM vX ORDER BY a"
    // becomes "select * FROM vX". The expression is compiled once.
    static const QRegularExpression vista(QStringLiteral("\\bfrom\\s+(\\w+)"),
                                          QRegularExpression::CaseInsensitiveOption);
    QString sql = QStringLiteral("select * FROM ") + vista.match(QString::fromUtf8(m_def.sql)).captured(1);
    const QStringList nombres = rs->FieldNames();
    for (size_t i = 0; i < m_def.clave.size(); ++i) {
        const int c = m_def.clave[i];
        // The key value comes from the grid's current row, and its column name from the field at
        // the same index.
        const ado::Variant& v = rs->at(fila, c);
        if (v.isEmpty()) return std::nullopt;  // not readable now: the clerk clicks again
        // For key columns Id and Nro with values 7 and 3, this appends " where Id=7 and Nro=3".
        sql += (i == 0 ? QStringLiteral(" where ") : QStringLiteral(" and ")) + nombres.value(c) + QStringLiteral("=")
            + literal(v);
    }
    std::optional<FilaLista> leida = LeerFila(sql);
    if (!leida) {
        AvisarBorrada();
        // The row is gone, so the list is reloaded and no longer shows it; the caller gets
        // nullopt.
        MostrarLista();
    }
    return leida;
}

std::optional<FilaLista> FormLista::LeerFila(const QString& clave) const
{
    ado::Recordset rs;
    // Errors from Open propagate to the caller.
    rs.Open(clave, de1::conn(), ado::adOpenStatic, ado::adLockReadOnly);
    if (rs.Eof()) return std::nullopt;
    // The texts the grid would show, through the same column table.
    QStringList textos;
    for (int c = 0; c < rs.FieldCount(); ++c) {
        // Formats are matched to columns by position; a column past the table or with no format
        // gets the default cell text.
        const char* formato = size_t(c) < m_def.columnas.size() ? m_def.columnas[size_t(c)].format : nullptr;
        textos << forms::TextoCelda(rs(c), formato ? QString::fromLatin1(formato) : QString());
    }
    // The select itself is kept as the key, so EjecutarBorrado can read the same row again.
    return FilaLista(std::move(textos), m_def.columnas, rs.FieldNames(), QString::fromUtf8(m_def.registro), clave);
}

void FormLista::Avisar(const QString& mensaje) { forms::MsgBox(mensaje, forms::vbInformation, Caption()); }

void FormLista::AvisarBorrada() { forms::MsgBox(QString::fromUtf8(m_def.borrada), forms::vbExclamation, Caption()); }

void FormLista::EjecutarBorrado(const FilaLista& fila, const QString& sql)
{
    // Starts at 0, so an Execute that throws is handled like one that deleted nothing.
    long borradas = 0;
    // Any failure, the database's refusal included, ends in the one message below.
    forms::Ignorar([&] { de1::conn().Execute(sql, &borradas); });
    if (borradas == 0) {
        // Deleted in another window since the click: not a refusal.
        bool guardada = true;
        // guardada stays true when the read fails, so an unreadable row gets the refusal message,
        // not the deleted one.
        forms::Ignorar([&] { guardada = LeerFila(fila.Clave()).has_value(); });
        if (guardada)
            forms::MsgBox(QString::fromUtf8(m_def.rechazoBorrar), forms::vbInformation,
                          QString::fromUtf8(m_def.tituloBorrar));
        else
            AvisarBorrada();
    }
    // Reloads whether or not anything was deleted.
    CargarGrilla();
}
