/*
 * Checks the report engine and its viewer. Reports are built in code from sections and objects and
 * fed rows that a recursive query generates. They are then laid out into pages and checked through
 * the page items, the PDF written from them, and the viewer's toolbar. Lista and ConCodigo build
 * the list most tests use, and ViewerTest shows ConCodigo's two-page report in a Viewer before
 * each test. The saving tests drive the PDF export through the dialog and message box hooks,
 * unwritable folders, links, a small disk and a child process killed mid-save. They check what is
 * left in the folders and in the log.
 */
#include "core/de1.h"
#include "platform/barcode/Barcode.h"
#include "platform/errors/Log.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Toolbar.h"
#include "platform/report/Report.h"
#include "platform/report/Viewer.h"
#include "platform/text/NewFile.h"
#include "support/Pdf.h"
#include "support/Places.h"
#include "support/Support.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QToolButton>
#include <gtest/gtest.h>
#include <optional>

using namespace report;

namespace {

// Rows 1..n with a name, from the database engine itself.
ado::Recordset rows(int n)
{
    // The recursive query counts from 1 up to n, so rows(3) yields (1, "fila 1"), (2, "fila 2")
    // and (3, "fila 3").
    ado::Recordset rs;
    rs.Open(QStringLiteral("WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < %1) "
                           "SELECT n, 'fila ' || n AS nombre FROM c")
                .arg(n),
            de1::conn());
    return rs;
}

// A list: header, column captions, one line per row, a total, a numbered footer.
struct Lista {
    Report r;
    TextObject* doble = nullptr;
    Lista()
    {
        r.AddSection(SectionKind::ReportHeader, "RH", 1000)
            .Add<TextObject>("titulo", QRectF(0, 0, 5000, 400), "ENCABEZADO");
        r.AddSection(SectionKind::PageHeader, "PH", 300).Add<TextObject>("cols", QRectF(0, 0, 3000, 250), "COLUMNAS");
        Section& d = r.AddSection(SectionKind::Details, "D", 300);
        d.Add<FieldObject>("nombre", QRectF(0, 0, 2000, 250), "NOMBRE");
        // doble is kept as a pointer so that the detail's Format callback can set its text for
        // each row.
        doble = d.Add<TextObject>("doble", QRectF(3000, 0, 2000, 250));
        // Format runs once per row before the row is placed. doble then shows twice the row's
        // first column, so row 60 prints "doble 120".
        d.Format = [this] { doble->SetText(QStringLiteral("doble %1").arg(2 * r.Field(0).integer())); };
        r.AddSection(SectionKind::ReportFooter, "RF", 500).Add<TextObject>("total", QRectF(0, 0, 3000, 250), "TOTAL");
        r.AddSection(SectionKind::PageFooter, "PF", 400).Add<PageNumberObject>("pag", QRectF(0, 0, 3000, 250));
    }
};

// The texts of one page as printed, page numbers filled in.
QStringList texts(const Report& r, int page)
{
    // Page items are read in their stored order. A page-number item carries no text of its own, so
    // it is rendered with TextFor from the 1-based page and the page count: index 1 of 2 gives
    // "Página 2 de 2".
    QStringList all;
    for (const PageItem& i : r.Pages()[size_t(page)].items) {
        if (i.type == PageItem::Text) all << i.text;
        if (i.type == PageItem::PageNumber) all << PageNumberObject::TextFor(page + 1, r.PageCount());
    }
    return all;
}

struct ReportTest : ::testing::Test {
    // The temporary database folder also receives the PDFs the tests write.
    testsupport::TempDb db;
};

TEST_F(ReportTest, RowsFlowOverPagesBetweenRepeatedHeadersAndFooters)
{
    Lista l;
    l.r.SetDataSource(rows(60));
    l.r.Layout();
    ASSERT_EQ(l.r.PageCount(), 2);

    const QStringList p1 = texts(l.r, 0), p2 = texts(l.r, 1);
    // The report header appears on the first page only, and the column captions head both pages.
    // TOTAL, from the report footer, is on the last page, and the numbered footer is the last text
    // of each page.
    EXPECT_EQ(p1.mid(0, 2), (QStringList{"ENCABEZADO", "COLUMNAS"}));
    EXPECT_EQ(p2.first(), "COLUMNAS");
    EXPECT_FALSE(p2.contains("ENCABEZADO"));
    EXPECT_FALSE(p1.contains("TOTAL"));
    EXPECT_TRUE(p2.contains("TOTAL"));
    EXPECT_EQ(p1.last(), "Página 1 de 2");
    EXPECT_EQ(p2.last(), "Página 2 de 2");

    // Every row once, in order, each with what its own format pass set.
    QStringList filas;
    for (const QString& t : p1 + p2)
        if (t.startsWith("fila ")) filas << t;
    ASSERT_EQ(filas.size(), 60);
    for (int i = 0; i < 60; ++i) EXPECT_EQ(filas[i], QStringLiteral("fila %1").arg(i + 1));
    // The last row's own Format pass set its double, 2 × 60.
    EXPECT_TRUE(p2.contains("doble 120"));

    // Nothing of the body runs into the footer.
    const double pie = Report::PageHeight - l.r.BottomMargin - 400;
    for (const Page& p : l.r.Pages())
        for (const PageItem& i : p.items)
            EXPECT_TRUE(i.type != PageItem::Text || i.rect.bottom() <= pie + 0.01) << i.text.toStdString();
}

TEST_F(ReportTest, ASubreportsRowsFlowOnToTheNextPagesBesideItsOffset)
{
    auto sub = std::make_unique<Report>();
    sub->AddSection(SectionKind::ReportHeader, "SRH", 300).Add<TextObject>("t", QRectF(0, 0, 3000, 250), "GUIAS");
    sub->AddSection(SectionKind::Details, "SD", 300).Add<FieldObject>("g", QRectF(0, 0, 2000, 250), "nombre");
    Report r;
    r.AddSection(SectionKind::ReportFooter, "RF1", 1300)
        .Add<SubreportObject>("sub", QRectF(500, 200, 8000, 1000), std::move(sub));
    r.AddSection(SectionKind::ReportFooter, "RF2", 300).Add<TextObject>("firma", QRectF(0, 0, 3000, 250), "FIRMA");
    r.AddSection(SectionKind::PageFooter, "PF", 400).Add<PageNumberObject>("pag", QRectF(0, 0, 3000, 250));

    // As a viewer finds it: walking the sections for subreport objects.
    for (Section* s : r.Sections())
        for (ReportObject* o : s->ReportObjects())
            if (o->Kind() == ObjectKind::Subreport)
                static_cast<SubreportObject*>(o)->OpenSubreport().SetDataSource(rows(80));
    r.Layout();
    ASSERT_EQ(r.PageCount(), 2);
    QStringList todo;
    for (int p = 0; p < r.PageCount(); ++p) {
        todo += texts(r, p);
        EXPECT_EQ(texts(r, p).last(), QStringLiteral("Página %1 de 2").arg(p + 1));
    }
    EXPECT_EQ(todo.first(), "GUIAS");
    EXPECT_EQ(todo.filter(QRegularExpression("^fila \\d+$")).size(), 80);
    // FIRMA is the second-to-last text. The second report footer comes after all 80 subreport rows
    // and before the page number.
    EXPECT_EQ(todo[todo.size() - 2], "FIRMA");  // after the last guide, before the footer
    // The first subreport row starts at the left margin plus the object's 500 offset.
    for (const PageItem& i : r.Pages()[0].items) EXPECT_TRUE(i.text != "fila 1" || i.rect.left() == r.LeftMargin + 500);
}

TEST_F(ReportTest, ASectionThatEndsItsPageGivesOnePagePerRowAndNoEmptyLastPage)
{
    Report r;
    Section& d = r.AddSection(SectionKind::Details, "D", 3000);
    d.Add<FieldObject>("n", QRectF(0, 0, 2000, 250), "nombre");
    // NewPageAfter ends the page after every row, so three rows give three pages and no empty
    // fourth.
    d.NewPageAfter = true;
    r.SetDataSource(rows(3));
    r.Layout();
    ASSERT_EQ(r.PageCount(), 3);
    for (int p = 0; p < 3; ++p) EXPECT_EQ(texts(r, p), QStringList{QStringLiteral("fila %1").arg(p + 1)});
}

TEST_F(ReportTest, TheReportKeepsItsRowsUntilTheyAreDiscarded)
{
    Lista l;
    ado::Recordset rs = rows(3);
    l.r.SetDataSource(rs);
    // ReadRecords keeps the rows in the report, so closing the recordset afterwards still lets the
    // layout print all three.
    l.r.ReadRecords();
    rs.Close();
    l.r.Layout();
    EXPECT_TRUE(texts(l.r, 0).contains("fila 3"));

    // Without its rows, the layout gives one page with the header, captions and TOTAL but no
    // details, and Field returns empty.
    l.r.DiscardSavedData();
    EXPECT_FALSE(l.r.HasData());
    l.r.Layout();
    ASSERT_EQ(l.r.PageCount(), 1);
    EXPECT_TRUE(texts(l.r, 0).filter("fila").isEmpty());
    EXPECT_TRUE(texts(l.r, 0).contains("TOTAL"));
    EXPECT_TRUE(l.r.Field(0).isEmpty());
}

// Copied from a recordset kept open or taken from one done with, every row
// prints once and in order, across the blocks the rows are kept in.
TEST_F(ReportTest, EveryRowPrintsWhetherTheRowsAreCopiedOrTaken)
{
    // Each pass builds its own report. 2500 rows span the several blocks the rows are kept in.
    for (const bool taken : {false, true}) {
        Report r;
        r.AddSection(SectionKind::Details, "D", 300).Add<FieldObject>("n", QRectF(0, 0, 2000, 250), "nombre");
        ado::Recordset rs = rows(2500);
        if (taken)
            r.SetDataSource(std::move(rs));
        else
            r.SetDataSource(rs);
        // Moving the recordset in leaves it closed (state 0). Copying from it leaves it open
        // (state 1).
        EXPECT_EQ(rs.State(), taken ? 0 : 1);
        r.Layout();
        QStringList printed;
        for (int p = 0; p < r.PageCount(); ++p) printed += texts(r, p);
        ASSERT_EQ(printed.size(), 2500) << taken;
        // Only the first five rows found out of place are reported, to keep the failure output
        // short.
        long outOfPlace = 0;
        for (int i = 0; i < printed.size(); ++i)
            if (printed[i] != QStringLiteral("fila %1").arg(i + 1) && outOfPlace++ < 5)
                ADD_FAILURE() << (taken ? "taken" : "copied") << ": " << printed[i].toStdString() << " at " << i;
    }
}

// A report of two pages with a barcode drawn into a picture object.
struct ConCodigo : Lista {
    PictureObject* pic;
    ConCodigo()
    {
        // The picture sits in the report header beside the title, so the barcode lands on page 1.
        pic = r.SectionByName("RH")->Add<PictureObject>("pic", QRectF(5200, 0, 5400, 900));
        barcode::Barcode b;
        b.setText(QStringLiteral("0310500503070812345112320060501"));
        // The barcode is drawn at 540 by 90 into the picture. The PDF test reads its text back.
        b.SizeTo(540, 90);
        pic->SetPicture(b.Drawing());
        r.Title = QStringLiteral("Lista de prueba");
        r.SetDataSource(rows(60));
    }
};

TEST_F(ReportTest, ThePdfHoldsTheTextAndABarcodeThatReads)
{
    ConCodigo c;
    c.r.Layout();
    const QString path = QDir(db.folder()).filePath("lista.pdf");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(c.r.WritePdf(f));
    f.close();
    EXPECT_EQ(testsupport::PdfPages(path), 2);
    const QString text = testsupport::PdfText(path);
    for (const char* want : {"ENCABEZADO", "fila 1", "fila 60", "Página 2 de 2", "TOTAL"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(want))) << want;
    // Exactly one barcode is read on page 1, and it decodes to the text it was given.
    EXPECT_EQ(testsupport::PdfBarcodes(path, 1), QStringList{"0310500503070812345112320060501"});
}

TEST_F(ReportTest, AValueWiderThanItsBoxIsFittedInsideIt)
{
    struct Case {
        const char* text;
        QRectF box;
        TextFit fit;
        const char* printed;  // as read back from the PDF; "…" where it is cut
        int lines;            // 0: as many as the smaller face takes
    };
    const Case cases[] = {
        // A number is made smaller, never cut: once its leading digits were lost.
        {"1.508.642.625,32", QRectF(0, 0, 1022, 240), TextFit::Auto, "1.508.642.625,32", 1},
        {"30-70812345-1 05/2006", QRectF(0, 400, 600, 240), TextFit::Auto, "30-70812345-1 05/2006", 1},
        // A text takes the lines its box holds, and is cut only past a smaller face.
        {"AVENIDA HIPÓLITO YRIGOYEN 12345, SAN FERNANDO DEL VALLE DE CATAMARCA", QRectF(0, 800, 3600, 400),
         TextFit::Auto, "AVENIDA HIPÓLITO YRIGOYEN 12345, SAN FERNANDO DEL VALLE DE CATAMARCA", 2},
        {"COMPAÑÍA PESQUERA DEL GOLFO SAN MATÍAS MARÍTIMA SOCIEDAD ANÓNIMA", QRectF(0, 1400, 2000, 240), TextFit::Auto,
         "COMPAÑÍA PESQUERA …", 1},
        {"COMPAÑÍA PESQUERA DEL GOLFO SAN MATÍAS MARÍTIMA SOCIEDAD ANÓNIMA", QRectF(0, 1800, 2000, 240),
         TextFit::WrapWhole, "COMPAÑÍA PESQUERA DEL GOLFO SAN MATÍAS MARÍTIMA SOCIEDAD ANÓNIMA", 0},
        // A no-break space keeps its two words on one line and prints as a space.
        {"SON PESOS: UN MIL QUINIENTOS CUARENTA  CON\u00A000/100", QRectF(0, 2200, 2600, 400), TextFit::WrapWhole,
         "SON PESOS: UN MIL QUINIENTOS CUARENTA CON 00/100", 2},
    };
    Report r;
    Section& s = r.AddSection(SectionKind::ReportHeader, "RH", 3000);
    for (const Case& c : cases) {
        // Each object is named by its index in cases, so its page item can be found again below.
        auto* t = s.Add<TextObject>(QString::number(&c - cases), c.box, QString::fromUtf8(c.text));
        t->Font().setPointSize(9);
        t->Fit = c.fit;
    }
    r.Layout();
    const QString path = QDir(db.folder()).filePath("ajuste.pdf");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(r.WritePdf(f));
    f.close();
    const auto words = testsupport::PdfWords(path, 1);
    for (const Case& c : cases) {
        const QRectF box = c.box.translated(r.LeftMargin, r.TopMargin);
        // Object boxes are in twentieths of a point from the margins. Divided by 20 they become
        // points, the unit of the word boxes read from the PDF. For example, 1022 wide is 51.1
        // points.
        const QRectF points(box.x() / 20, box.y() / 20, box.width() / 20, box.height() / 20);
        QStringList read;
        for (const auto& w : words)
            if (points.contains(w.box.center())) {
                read << w.text;
                // A word counts for a box when its center is inside it, and it must then lie
                // wholly inside within 0.6 points.
                EXPECT_TRUE(points.adjusted(-0.6, -0.6, 0.6, 0.6).contains(w.box)) << w.text.toStdString();
            }
        // A cut text: its first words, then "…".
        const QString printed = QString::fromUtf8(c.printed);
        // For a cut text, the words read end with "…", open with the expected first words, and are
        // a prefix of the full source text.
        if (printed.endsWith(QStringLiteral("…"))) {
            EXPECT_TRUE(read.join(' ').endsWith(QStringLiteral("…"))) << c.text;
            EXPECT_TRUE(read.join(' ').startsWith(printed.chopped(1))) << read.join(' ').toStdString();
            EXPECT_TRUE(QString::fromUtf8(c.text).startsWith(read.join(' ').chopped(1))) << c.text;
        } else {
            EXPECT_EQ(read.join(' '), printed) << c.text;
        }
        for (const PageItem& i : r.Pages()[0].items)
            if (i.name == QString::number(&c - cases)) {
                // A zero lines value skips the line count and leaves it to the smaller face.
                if (c.lines) {
                    EXPECT_EQ(i.text.count('\n') + 1, c.lines) << c.text;
                }
                // No line may end at "CON", which shows the no-break space kept CON on the same
                // line as 00/100.
                EXPECT_FALSE(i.text.contains(QRegularExpression("CON\n"))) << c.text;
            }
    }
}

struct ViewerTest : ReportTest {
    ConCodigo c;
    Viewer v;
    void SetUp() override
    {
        v.resize(900, 700);
        // The viewer shows ConCodigo's two-page report, already opened and settled, before each
        // test.
        v.setReportSource(&c.r);
        v.show();
        v.ViewReport();
        testsupport::Settle();
    }
    void click(const char* key)
    {
        // A toolbar button is found by its key and clicked like the clerk would. Events are then
        // settled so the viewer has updated.
        v.tlbVisor->Buttons(QString::fromLatin1(key)).widget()->click();
        testsupport::Settle();
    }
    bool enabled(const char* key) { return v.tlbVisor->Buttons(QString::fromLatin1(key)).Enabled(); }
};

TEST_F(ViewerTest, ThePagesButtonsMoveThroughThePagesAndSayWhereTheClerkIs)
{
    EXPECT_EQ(v.PageCount(), 2);
    EXPECT_EQ(v.Preview->pageCount(), 2);
    EXPECT_EQ(v.lblPagina->text(), "Página 1 de 2");
    EXPECT_FALSE(enabled("anterior"));
    EXPECT_TRUE(enabled("siguiente"));
    testsupport::Screenshot(&v, "visor_reporte");

    click("siguiente");
    EXPECT_EQ(v.CurrentPage(), 2);
    EXPECT_EQ(v.lblPagina->text(), "Página 2 de 2");
    EXPECT_FALSE(enabled("siguiente"));
    EXPECT_FALSE(enabled("ultima"));
    click("primera");
    EXPECT_EQ(v.CurrentPage(), 1);
    click("ultima");
    EXPECT_EQ(v.CurrentPage(), 2);
    click("anterior");
    EXPECT_EQ(v.CurrentPage(), 1);

    // One step in then two steps out leaves the zoom below where it started. "ancho" switches the
    // preview to fit the width.
    const double z = v.Zoom();
    click("acercar");
    EXPECT_GT(v.Zoom(), z);
    click("alejar");
    click("alejar");
    EXPECT_LT(v.Zoom(), z);
    click("ancho");
    EXPECT_EQ(v.Preview->zoomMode(), QPrintPreviewWidget::FitToWidth);
}

TEST_F(ViewerTest, SavingAsPdfAsksBeforeReplacingAFile)
{
    const QString path = QDir(db.folder()).filePath("lista.pdf");
    int dialogs = 0;
    QString proposed;
    // The first dialog gets the relative name proposed from the title and returns path. After a
    // declined replace the dialog comes back with an absolute name, and the hook cancels it.
    forms::SetCommonDialogHook([&](const forms::CommonDialog& d) -> std::optional<QString> {
        ++dialogs;
        proposed = d.FileName;
        if (QFileInfo(d.FileName).isAbsolute()) return std::nullopt;  // back after a declined replace: cancel
        return path;
    });
    // The queued answers go to the boxes in order: No to the first replace question, Yes to the
    // second.
    testsupport::MsgBoxRecorder msgs({forms::vbNo, forms::vbYes});

    click("pdf");
    EXPECT_EQ(proposed, "Lista de prueba.pdf");
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(testsupport::PdfPages(path), 2);
    EXPECT_TRUE(msgs.prompts().isEmpty());

    // Declined: the dialog comes back, its cancel leaves the file as it was.
    QFile::resize(path, 10);
    click("pdf");
    ASSERT_EQ(msgs.prompts().size(), 1);
    EXPECT_EQ(msgs.prompts()[0], "lista.pdf ya existe.\r\n¿Desea reemplazarlo?");
    EXPECT_EQ(QFileInfo(path).size(), 10);
    // Three dialogs so far: one for the first save, and two for this one (asked, then asked again
    // after the No).
    EXPECT_EQ(dialogs, 3);

    click("pdf");  // accepted
    EXPECT_EQ(testsupport::PdfPages(path), 2);
    forms::SetCommonDialogHook({});
}

// A save that cannot be made is shown and logged with its step, whatever
// stands in the way: a missing folder, a read-only one, a folder in the
// file's place.
TEST_F(ViewerTest, AFolderThatCannotBeWrittenGivesAMessageALogRecordAndNoFile)
{
    QTemporaryDir logs;
    // The log follows XDG_DATA_HOME, so it is pointed at a temporary folder for this test and
    // restored at the end.
    const QByteArray oldData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(logs.path()));
    struct Row {
        const char* what;
        QString path;
        std::function<bool()> arrange;
        const char* cause;
    };
    const QString readOnly = QDir(db.folder()).filePath("solo-lectura");
    QDir().mkpath(readOnly);
    std::optional<testsupport::ReadOnlyFolder> locked;
    const Row rows[] = {
        {"missing folder", QDir(db.folder()).filePath("no-existe/lista.pdf"), [] { return true; }, "no existe"},
        {"read-only folder", QDir(readOnly).filePath("lista.pdf"),
         [&] {
             locked.emplace(readOnly);
             return locked->ok();
         },
         "Permiso denegado"},
        {"a folder in its place", QDir(db.folder()).filePath("carpeta.pdf"),
         [&] { return QDir().mkpath(QDir(db.folder()).filePath("carpeta.pdf")); }, "Error de acceso"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // A case whose setup cannot be made is reported on standard output and passed over.
        if (!r.arrange()) {
            std::printf("skipped %s: this system cannot make a folder read-only\n", r.what);
            continue;
        }
        const bool wasThere = QFileInfo::exists(r.path);
        testsupport::MsgBoxRecorder msgs;
        EXPECT_FALSE(v.ExportPdf(r.path));
        // The lock is released before the checks, so later cases and the folder's removal can
        // write there.
        locked.reset();
        ASSERT_EQ(msgs.messages().size(), 1);
        const QString name = QFileInfo(r.path).fileName();
        EXPECT_TRUE(msgs.prompts()[0].startsWith("No se pudo guardar el archivo " + name))
            << msgs.prompts()[0].toStdString();
        EXPECT_TRUE(msgs.prompts()[0].contains(QString::fromUtf8(r.cause))) << msgs.prompts()[0].toStdString();
        EXPECT_EQ(msgs.messages()[0].title, "Guardar como PDF");
        // Nothing new is left: the path exists only in the case where a folder was put there
        // beforehand.
        EXPECT_EQ(QFileInfo::exists(r.path), wasThere);
        EXPECT_EQ(QFileInfo(r.path).isDir(), wasThere);

        QFile log(platform::LogFilePath());
        ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << "nothing logged";
        const QList<QByteArray> lines = log.readAll().split('\n');
        // Some line of the log must name the method, the message with the file's name, and the
        // folder it was meant for.
        const auto record = std::find_if(lines.begin(), lines.end(), [&](const QByteArray& l) {
            return l.contains("Viewer::ExportPdf") && l.contains(("No se pudo guardar el archivo " + name).toUtf8())
                && l.contains(QFileInfo(r.path).absolutePath().toUtf8());
        });
        EXPECT_NE(record, lines.end()) << lines.join('\n').toStdString();
        // The log is removed after each case, so every case must find its own record.
        QFile::remove(platform::LogFilePath());
    }
    qputenv("XDG_DATA_HOME", oldData);
}

// Saving over a symbolic link writes the file the link names and keeps the
// link, whether the file is there yet or not.
TEST_F(ViewerTest, SavingOverALinkWritesTheFileItNamesAndKeepsTheLink)
{
    QTemporaryDir elsewhere;
    const QString link = QDir(db.folder()).filePath("lista.pdf");
    // The two targets are a file that already exists in another folder and one not yet made beside
    // the link.
    for (const QString& target :
         {QDir(elsewhere.path()).filePath("real.pdf"), QDir(db.folder()).filePath("nueva.pdf")}) {
        SCOPED_TRACE(target.toStdString());
        QFile::remove(link);
        if (target.endsWith("real.pdf")) {
            QFile old(target);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("un PDF anterior");
        }
        ASSERT_TRUE(QFile::link(target, link));
        testsupport::MsgBoxRecorder msgs;
        EXPECT_TRUE(v.ExportPdf(link));
        EXPECT_TRUE(msgs.prompts().isEmpty());
        // The link stays a link to the same target, the target gets the whole two-page PDF, and no
        // ".nuevo" file is left in either folder.
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), target);
        EXPECT_EQ(testsupport::PdfPages(target), 2);
        for (const QString& folder : {db.folder(), elsewhere.path()})
            for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
                EXPECT_FALSE(name.endsWith(".nuevo")) << name.toStdString();
    }
}

// Run only as the child of the test below: saves the PDF again and again
// until it is killed, its journal in the folder the test names.
TEST_F(ViewerTest, DISABLED_SavesPdfsUntilKilled)
{
    const QString programa = qEnvironmentVariable("DJ_PDF_PROGRAMA");
    const QString path = qEnvironmentVariable("DJ_PDF_ARCHIVO");
    ASSERT_FALSE(programa.isEmpty());
    text::SetJournalFolder(programa);
    // "@ ready" tells the parent that setup is done and saving starts now.
    std::printf("@ ready\n");
    std::fflush(stdout);
    for (;;) ASSERT_TRUE(v.ExportPdf(path));
}

// "Guardar PDF" killed at random moments, then the program starts again:
// the PDF is the earlier one or a whole new one, and no temporary file, no
// journal and no lock is left in either folder.
TEST_F(ViewerTest, AKilledPdfSaveLeavesNoTemporaryFileAfterTheNextStart)
{
    QTemporaryDir programa, salida;
    const QString path = QDir(salida.path()).filePath("lista.pdf");
    QElapsedTimer clock;
    clock.start();
    // One save is timed first, so the kill delays fall before, inside and after saves.
    ASSERT_TRUE(v.ExportPdf(path));
    const qint64 saveMs = std::max<qint64>(clock.elapsed(), 1);
    const QByteArray earlier = "%PDF-1.4 un formulario anterior\n";
    // A fixed seed makes the kill moments repeat from run to run.
    QRandomGenerator random(7351);
    int kills = 0, foundAfterKill = 0, leftAfterStart = 0, cut = 0;
    for (int trial = 0; trial < 12; ++trial) {
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(earlier);
        }
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DJ_PDF_PROGRAMA", programa.path());
        env.insert("DJ_PDF_ARCHIVO", path);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The same test program is started again, running only the disabled child test.
        child.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_also_run_disabled_tests", "--gtest_filter=ViewerTest.DISABLED_SavesPdfsUntilKilled"});
        QByteArray said;
        while (!said.contains("@ ready\n")) {
            ASSERT_TRUE(child.waitForReadyRead(30000)) << "the child never got ready";
            said += child.readAllStandardOutput();
        }
        // The kill comes after a random wait from 0 up to three save times plus 5 ms.
        QThread::msleep(quint32(random.bounded(quint32(3 * saveMs + 5))));
        child.kill();
        child.waitForFinished();
        ++kills;
        // ours counts every file other than lista.pdf in the journal folder and the output folder.
        auto ours = [&] {
            int n = 0;
            for (const QTemporaryDir* d : {&programa, &salida})
                for (const QString& name : QDir(d->path()).entryList(QDir::Files | QDir::Hidden | QDir::System))
                    n += name != "lista.pdf";
            return n;
        };
        foundAfterKill += ours() > 0;
        text::FinishInterruptedGroups(programa.path());  // what the next start does
        leftAfterStart += ours();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The PDF must still be the earlier bytes or a whole two-page file. Anything else counts
        // as cut.
        if (f.readAll() != earlier && testsupport::PdfPages(path) != 2) ++cut;
    }
    std::printf("killed PDF saves %d: temporary files found after the kill %d, left after the next start %d, cut "
                "PDFs %d\n",
                kills, foundAfterKill, leftAfterStart, cut);
    // At least one kill must have left temporary files, or the trials never hit a save in
    // progress.
    EXPECT_GT(foundAfterKill, 0);  // kills landed inside saves
    EXPECT_EQ(leftAfterStart, 0);
    EXPECT_EQ(cut, 0);
}

// "Guardar PDF" over an earlier PDF on a disk with less room than the new
// one needs, room by room: the earlier file stays byte for byte and the
// clerk reads that the disk is full; with room enough the new one is whole.
TEST_F(ViewerTest, APdfThatDoesNotFitLeavesTheEarlierOneAndSaysTheDiskIsFull)
{
    // The test is skipped when a 512 KB disk cannot be mounted.
    testsupport::SmallDisk disk(512 * 1024);
    if (!disk.ok()) GTEST_SKIP() << "this system does not let the test mount a small disk";
    const QString path = QDir(disk.folder()).filePath("lista.pdf");
    forms::SetCommonDialogHook([&](const forms::CommonDialog& d) -> std::optional<QString> {
        if (QFileInfo(d.FileName).isAbsolute()) return std::nullopt;
        return path;
    });
    QByteArray pdf;
    {
        testsupport::MsgBoxRecorder msgs;
        // A first save with the whole disk free gives the full PDF, whose size sets how far room
        // must go.
        click("pdf");
        ASSERT_TRUE(msgs.prompts().isEmpty()) << msgs.prompts().join("|").toStdString();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        pdf = f.readAll();
    }
    const QByteArray earlier = "%PDF-1.4 an earlier form the clerk keeps\n" + QByteArray(3000, 'e');
    int full = 0, saved = 0;
    // room grows in steps of 4096, from 0 to 8192 past the PDF's size. Some rounds are too tight
    // and the last ones fit.
    for (qint64 room = 0; room <= pdf.size() + 8192; room += 4096) {
        SCOPED_TRACE(room);
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(earlier);
        }
        disk.fill(room);
        testsupport::MsgBoxRecorder msgs({forms::vbYes});  // replace it
        click("pdf");
        disk.empty();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray now = f.readAll();
        ASSERT_GE(msgs.prompts().size(), 1);
        // One prompt means only the replace question was asked and the save is whole. A second
        // prompt is the failure, and then the earlier file must be unchanged.
        if (msgs.prompts().size() == 1) {
            EXPECT_EQ(testsupport::PdfPages(path), 2);  // whole, not cut
            EXPECT_EQ(now.size(), pdf.size());
            ++saved;
        } else {
            ++full;
            EXPECT_EQ(now.toStdString(), earlier.toStdString());
            EXPECT_TRUE(msgs.prompts()[1].contains("El disco está lleno.")) << msgs.prompts()[1].toStdString();
            EXPECT_EQ(msgs.messages()[1].title, "Guardar como PDF");
        }
        // After every round the folder holds only lista.pdf, with nothing temporary left over.
        EXPECT_EQ(QDir(disk.folder()).entryList(QDir::Files | QDir::Hidden), QStringList{"lista.pdf"});
    }
    std::printf("rooms tried %d: disk full said %d, whole PDFs %d\n", full + saved, full, saved);
    EXPECT_GT(full, 0);
    EXPECT_GT(saved, 0);
    forms::SetCommonDialogHook({});
}

TEST_F(ViewerTest, PrintingSendsEveryPageToThePrinterChosen)
{
    const QString path = QDir(db.folder()).filePath("impreso.pdf");
    bool asked = false;
    // The print hook stands in for the print dialog. It sends the output to a PDF file, so the
    // printed pages can be counted and read.
    SetPrintDialogHook([&](QPrinter& p) {
        asked = true;
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(path);
        return true;
    });
    click("imprimir");
    EXPECT_TRUE(asked);
    EXPECT_EQ(testsupport::PdfPages(path), 2);
    EXPECT_TRUE(testsupport::PdfText(path, 2).contains("TOTAL"));

    QFile::remove(path);
    // A hook that returns false cancels the print, so nothing is written even though a file name
    // was set.
    SetPrintDialogHook([&](QPrinter& p) {
        p.setOutputFileName(path);
        return false;  // cancelled
    });
    click("imprimir");
    EXPECT_FALSE(QFile::exists(path));
    SetPrintDialogHook({});
}

}  // namespace
