/*
 * A report viewer widget: a toolbar for printing, PDF export, zoom and page moves, a page label,
 * and a PageView showing the report it is given. ViewReport lays the report out and hands it to
 * the preview. Actualizar refreshes the label and enables the buttons after construction, page
 * moves, toolbar clicks and preview changes. Printing and PDF saving both ask the optional vigente
 * callback just before writing, and PDF saving builds the whole file in memory before writing it
 * through a file group commit.
 */
#include "platform/report/Viewer.h"

#include "platform/errors/Error.h"
#include "platform/errors/Log.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Toolbar.h"
#include "platform/report/PageView.h"
#include "platform/report/Report.h"
#include "platform/text/NewFile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTranslator>
#include <QVBoxLayout>
#include <source_location>

namespace report {
namespace {

// A function-local static shared by every viewer; empty until SetPrintDialogHook sets one.
PrintDialogHook& printHook()
{
    static PrintDialogHook h;
    return h;
}

const QString kTituloPdf = QStringLiteral("Guardar como PDF");

// Full page with zero margins, so the report's own margins are the only ones and its A4 twips
// cover the whole sheet.
void prepararA4(QPrinter& printer)
{
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
}

// Qt's own Spanish for the print dialog, while it is open.
class DialogoEnCastellano {
public:
    // The translation is installed only if it loads; the destructor removes it, so the object's
    // scope bounds the Spanish dialog.
    DialogoEnCastellano()
    {
        if (m_qt.load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(&m_qt);
    }
    ~DialogoEnCastellano() { QCoreApplication::removeTranslator(&m_qt); }

private:
    QTranslator m_qt;
};

}  // namespace

void SetPrintDialogHook(PrintDialogHook hook) { printHook() = std::move(hook); }

Viewer::Viewer(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CRViewer91"));

    tlbVisor = new forms::Toolbar(this);
    tlbVisor->setObjectName(QStringLiteral("tlbVisor"));
    tlbVisor->AddButton(QStringLiteral("imprimir"), QStringLiteral("Imprimir"));
    tlbVisor->AddButton(QStringLiteral("pdf"), QStringLiteral("Guardar PDF"));
    tlbVisor->AddSeparator();
    tlbVisor->AddButton(QStringLiteral("acercar"), QStringLiteral("Acercar"));
    tlbVisor->AddButton(QStringLiteral("alejar"), QStringLiteral("Alejar"));
    tlbVisor->AddButton(QStringLiteral("ancho"), QStringLiteral("Ancho de página"));
    tlbVisor->AddSeparator();
    tlbVisor->AddButton(QStringLiteral("primera"), QStringLiteral("Primera"));
    tlbVisor->AddButton(QStringLiteral("anterior"), QStringLiteral("Anterior"));
    tlbVisor->AddButton(QStringLiteral("siguiente"), QStringLiteral("Siguiente"));
    tlbVisor->AddButton(QStringLiteral("ultima"), QStringLiteral("Última"));
    tlbVisor->AddSeparator();
    lblPagina = new QLabel(this);
    lblPagina->setObjectName(QStringLiteral("lblPagina"));
    lblPagina->setContentsMargins(8, 0, 8, 0);
    tlbVisor->addWidget(lblPagina);
    connect(tlbVisor, &forms::Toolbar::ButtonClick, this, &Viewer::tlbVisor_ButtonClick);

    Preview = new PageView(this);
    Preview->setObjectName(QStringLiteral("Preview"));
    // Any change in the preview refreshes the page label and the buttons.
    connect(Preview, &PageView::previewChanged, this, &Viewer::Actualizar);

    ComD = new forms::CommonDialog(this);
    ComD->setObjectName(QStringLiteral("ComD"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tlbVisor);
    layout->addWidget(Preview, 1);
    // Run once with no report, so every button starts disabled: n and actual are both 0.
    Actualizar();
}

Viewer::~Viewer() = default;

void Viewer::ViewReport()
{
    // With a null report the preview gets null and everything stays disabled.
    if (m_report) m_report->Layout();
    Preview->setReport(m_report);
    Actualizar();
}

int Viewer::PageCount() const { return m_report ? m_report->PageCount() : 0; }

// 0 with no pages; otherwise whatever page the preview reports.
int Viewer::CurrentPage() const { return PageCount() > 0 ? Preview->currentPage() : 0; }

void Viewer::ShowPage(int page)
{
    if (PageCount() == 0) return;
    // Clamped, so 0 goes to 1 and one past the end to the last page; with no pages nothing
    // changes.
    Preview->setCurrentPage(std::clamp(page, 1, PageCount()));
    Actualizar();
}

double Viewer::Zoom() const { return Preview->zoomFactor(); }

QString Viewer::PageText() const
{
    return PageCount() > 0 ? PageNumberObject::TextFor(CurrentPage(), PageCount()) : QString();
}

void Viewer::Actualizar()
{
    lblPagina->setText(PageText());
    // With 5 pages on page 1, first and previous are disabled and next and last enabled; on page 5
    // it is the reverse.
    const int n = PageCount(), actual = CurrentPage();
    tlbVisor->Buttons(QStringLiteral("imprimir")).setEnabled(n > 0);
    tlbVisor->Buttons(QStringLiteral("pdf")).setEnabled(n > 0);
    tlbVisor->Buttons(QStringLiteral("primera")).setEnabled(actual > 1);
    tlbVisor->Buttons(QStringLiteral("anterior")).setEnabled(actual > 1);
    tlbVisor->Buttons(QStringLiteral("siguiente")).setEnabled(actual < n);
    tlbVisor->Buttons(QStringLiteral("ultima")).setEnabled(actual < n);
}

void Viewer::tlbVisor_ButtonClick(const QString& key)
{
    if (key == QLatin1String("imprimir")) {
        Imprimir();
    } else if (key == QLatin1String("pdf")) {
        GuardarPdf();
    } else if (key == QLatin1String("acercar")) {
        Preview->zoomIn(1.25);
    } else if (key == QLatin1String("alejar")) {
        Preview->zoomOut(1.25);
    } else if (key == QLatin1String("ancho")) {
        Preview->fitToWidth();
    } else if (key == QLatin1String("primera")) {
        ShowPage(1);
    } else if (key == QLatin1String("anterior")) {
        // Previous on page 1 asks for page 0, which ShowPage clamps to 1.
        ShowPage(CurrentPage() - 1);
    } else if (key == QLatin1String("siguiente")) {
        ShowPage(CurrentPage() + 1);
    } else if (key == QLatin1String("ultima")) {
        ShowPage(PageCount());
    }
    // Refreshed after every key, including zoom, which does not go through ShowPage.
    Actualizar();
}

void Viewer::Imprimir()
{
    if (PageCount() == 0) return;
    QPrinter printer(QPrinter::HighResolution);
    prepararA4(printer);
    printer.setDocName(m_report->Title);
    bool ok = false;
    // With a hook installed, it alone sets up the printer and decides; no dialog is shown and no
    // translation loaded.
    if (printHook()) {
        ok = printHook()(printer);
    } else {
        DialogoEnCastellano castellano;
        QPrintDialog dlg(&printer, window());
        dlg.setWindowTitle(QStringLiteral("Imprimir"));
        // The dialog offers pages 1 to the last page.
        dlg.setMinMax(1, PageCount());
        ok = dlg.exec() == QDialog::Accepted;
    }
    // vigente is asked after the dialog closes, so a change made while it was open still stops the
    // print.
    if (ok && vigente()) PrintTo(printer);
}

void Viewer::PrintTo(QPrinter& printer)
{
    if (!m_report) return;
    QPainter p;
    if (!p.begin(&printer)) {
        forms::MsgBox(QStringLiteral("No se pudo imprimir: la impresora no está disponible."), forms::vbExclamation,
                      QStringLiteral("Imprimir"));
        return;
    }
    // The pages the dialog asked for, when it asked for some.
    int from = printer.fromPage(), to = printer.toPage();
    // A range of 0 from the printer means all pages; a range of 2 to 9 in a 5-page report prints
    // pages 2 to 5.
    if (from <= 0 || to <= 0) {
        from = 1;
        to = PageCount();
    }
    to = std::min(to, PageCount());
    for (int i = from; i <= to; ++i) {
        // A new sheet before every page but the first, so no blank sheet is added.
        if (i > from) printer.newPage();
        // Printer pages are 1-based, report pages 0-based.
        m_report->PaintPage(p, i - 1);
    }
    p.end();
}

void Viewer::GuardarPdf()
{
    if (PageCount() == 0) return;
    ComD->DialogTitle = kTituloPdf;
    ComD->Filter = QStringLiteral("Documentos PDF (*.pdf)|*.pdf");
    ComD->DefaultExt = QStringLiteral("pdf");
    ComD->Flags = forms::cdlOFNOverwritePrompt;
    ComD->CancelError = true;
    // Accented letters are letters of the name too ("Declaración", "depósito").
    static const QRegularExpression notInName(QStringLiteral("[^\\w\\- ]+"),
                                              QRegularExpression::UseUnicodePropertiesOption);
    // Runs of other characters become one space and simplified trims the ends: "Ventas / Resumen"
    // gives "Ventas Resumen".
    QString name = QString(m_report->Title).replace(notInName, QStringLiteral(" ")).simplified();
    // A title with nothing usable left falls back to reporte.pdf.
    ComD->FileName = (name.isEmpty() ? QStringLiteral("reporte") : name) + QStringLiteral(".pdf");
    // With CancelError set, a cancel arrives as the cancel error and ends quietly; any other error
    // goes on to the caller.
    try {
        ComD->ShowSave();
    } catch (const platform::Error& e) {
        if (e.Number == platform::ErrCancel) return;
        throw;
    }
    if (vigente()) ExportPdf(ComD->FileName);
}

bool Viewer::ExportPdf(const QString& path)
{
    if (!m_report) return false;
    // Taken here, so every logged failure names this function and line.
    const auto where = std::source_location::current();
    // Shown and logged like every other failure, with the step that met it.
    auto fallo = [&](long numero, const QString& porque) {
        const QString texto = QStringLiteral("No se pudo guardar el archivo ") + QFileInfo(path).fileName()
            + QStringLiteral(" en la carpeta ") + QFileInfo(path).absolutePath() + QStringLiteral(".\r\n") + porque;
        platform::LogError(QString::fromUtf8(where.function_name()) + QStringLiteral(" (")
                               + QFileInfo(QString::fromUtf8(where.file_name())).fileName() + u':'
                               + QString::number(where.line()) + u')',
                           platform::Error(numero, texto));
        forms::MsgBox(texto, forms::vbExclamation, kTituloPdf);
        return false;
    };
    // Laid out whole in memory first: the file on disk is either the old one
    // or the complete new one, and a killed save leaves a journal that the
    // next start uses to remove its temporary file.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QString error;
    // A WritePdf failure is reported as a device I/O error with its own reason.
    if (!m_report->WritePdf(pdf, &error)) return fallo(platform::ErrDeviceIO, error);
    try {
        // Write, Prepare and Commit run in that order; an error from any of them is shown and
        // logged with its own number and description.
        text::FileGroup grupo;
        text::NewFile& file = grupo.Add(path);
        file.Write(pdf.data());
        file.Prepare();
        grupo.Commit();
    } catch (const platform::Error& e) {
        return fallo(e.Number, e.Description);
    }
    return true;
}

}  // namespace report
