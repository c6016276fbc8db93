/*
 * Builds a report from sections and their objects, holds a copied or taken set of rows, and turns
 * them into pages of drawing items. SetDataSource fills the rows and a name-to-position column
 * map. Layout then runs the nested Layouter, which walks the sections in page order, sets the
 * current row, runs each section's Format callback and records what gets printed. Field texts are
 * not written during layout: each is saved with its value and rows in a per-page pending list, and
 * completePage formats and fits them when PageAt or Pages first asks for that page. A new data
 * source or DiscardSavedData drops both the pages and their pending texts, because completing them
 * reads the report's rows again.
 */
#include "platform/report/Report.h"

#include "platform/text/Text.h"

namespace report {
namespace {

// One shared Empty variant, returned by reference wherever Field has no row or column, so callers
// never hold a reference to a temporary.
const ado::Variant& emptyValue()
{
    static const ado::Variant v;
    return v;
}

}  // namespace

// Every text object starts with a 9-point DejaVu Sans font, whatever section it is added to.
TextObject::TextObject(QString name, QRectF twips, QString text, ObjectKind kind)
    : ReportObject(kind, std::move(name), twips), m_text(std::move(text)), m_font(QStringLiteral("DejaVu Sans"), 9)
{
    // No ligatures: "fi" must stay two letters for whoever reads the PDF's text.
    m_font.setStyleStrategy(QFont::PreferNoShaping);
}

// A field has no fixed text of its own; the empty text passed on is replaced per page item by
// FormattedText when its page is completed.
FieldObject::FieldObject(QString name, QRectF twips, QString column, Formatter format)
    : TextObject(std::move(name), twips, {}, ObjectKind::Field), m_column(std::move(column)),
      m_format(std::move(format))
{
}

// With no formatter, the text comes from text::CStr; a formatter sees m_value, which completePage
// swaps in from the layout for the duration of the call.
QString FieldObject::FormattedText() const { return m_format ? m_format(m_value) : text::CStr(m_value); }

QString PageNumberObject::TextFor(int page, int pages)
{
    // The first placeholder takes the page and the second the total, so page 3 of 12 fills in 3
    // and 12.
    return QStringLiteral("Página %1 de %2").arg(page).arg(pages);
}

SubreportObject::SubreportObject(QString name, QRectF twips, std::unique_ptr<Report> subreport)
    : ReportObject(ObjectKind::Subreport, std::move(name), twips), m_report(std::move(subreport))
{
}

SubreportObject::~SubreportObject() = default;

// Raw pointers to the owned objects, in the order added; they stay valid while the section lives.
std::vector<ReportObject*> Section::ReportObjects() const
{
    std::vector<ReportObject*> all;
    all.reserve(m_objects.size());
    for (const auto& o : m_objects) all.push_back(o.get());
    return all;
}

Report::Report() = default;
Report::~Report() = default;

// Sections keep the order they were added in, and the layout takes each kind in that order, so two
// details sections print one after the other for every row. The reference stays valid as the list
// grows, because each section is allocated on its own.
Section& Report::AddSection(SectionKind kind, const QString& name, double heightTwips)
{
    m_sections.push_back(std::make_unique<Section>(name, kind, heightTwips));
    return *m_sections.back();
}

std::vector<Section*> Report::Sections() const
{
    std::vector<Section*> all;
    for (const auto& s : m_sections) all.push_back(s.get());
    return all;
}

// Case-insensitive; when names repeat, the first one added wins.
Section* Report::SectionByName(const QString& name) const
{
    for (const auto& s : m_sections)
        if (s->Name().compare(name, Qt::CaseInsensitive) == 0) return s.get();
    return nullptr;
}

// Sections and their objects are searched in the order added, so a name shared across sections
// resolves to the earliest.
ReportObject* Report::Object(const QString& name) const
{
    for (const auto& s : m_sections)
        for (ReportObject* o : s->ReportObjects())
            if (o->Name().compare(name, Qt::CaseInsensitive) == 0) return o;
    return nullptr;
}

// Recurses into every subreport object, suppressed or not, so data is dropped at every depth.
void Report::DiscardSavedData()
{
    clearData();
    m_pages.clear();
    m_pending.clear();
    for (const auto& s : m_sections)
        for (ReportObject* o : s->ReportObjects())
            if (auto* sub = dynamic_cast<SubreportObject*>(o)) sub->OpenSubreport().DiscardSavedData();
}

// Bumping m_source makes each FieldObject look its column up again, since prepareFields compares
// its m_positionOf with this counter; m_row at -1 makes Field return Empty until a row is set.
void Report::clearData()
{
    m_hasData = false;
    ++m_source;
    m_data.clear();
    m_fieldCount = 0;
    m_rows = 0;
    m_columns.clear();
    m_row = -1;
}

// Forgets the old rows and takes the source's columns; false when it is closed.
bool Report::takeColumns(const ado::Recordset& rs)
{
    // Pages still to be written would read the new rows: they go with the old ones.
    m_pages.clear();
    m_pending.clear();
    clearData();
    if (rs.State() != 1) return false;
    const QStringList names = rs.FieldNames();
    // Lower-cased keys go in first and keep the first position on a case clash: for columns Id and
    // ID, id maps to 0, and the loop below gives both exact spellings that same position 0.
    for (int i = 0; i < names.size(); ++i)
        if (!m_columns.contains(names[i].toLower())) m_columns.insert(names[i].toLower(), i);
    // The names as written too: the format events ask for them row after row.
    for (const QString& n : names)
        if (!m_columns.contains(n)) m_columns.insert(n, m_columns.value(n.toLower()));
    // The count includes columns whose names clash, so Field(index) still reaches every column by
    // position.
    m_fieldCount = int(names.size());
    return true;
}

// Copies every cell of every record into the report's own rows.
void Report::SetDataSource(const ado::Recordset& rs)
{
    if (!takeColumns(rs)) return;
    m_data.reset(size_t(m_fieldCount));
    const long n = rs.RecordCount();
    // With 3 columns and 100 records nextRow is given 300; max keeps it at one row's worth, 3, for
    // an empty recordset.
    const size_t first = size_t(m_fieldCount) * size_t(std::max(n, 1L));
    for (long r = 0; r < n; ++r) {
        std::vector<ado::Variant>& row = m_data.nextRow(first);
        for (int c = 0; c < m_fieldCount; ++c) row.push_back(rs.at(r, c));
        m_data.rowDone();
    }
    // m_rows is taken from the stored rows, so it matches what Field can reach.
    m_rows = m_data.count();
    m_hasData = true;
}

// Columns still come from takeColumns first, which returns before anything is taken when the
// recordset fails its state check.
void Report::SetDataSource(ado::Recordset&& rs)
{
    if (!takeColumns(rs)) return;
    m_data = rs.TakeRows();
    m_rows = m_data.count();
    m_hasData = true;
}

void Report::ReadRecords() const {}

// Any out-of-range row or index, including row -1 outside layout, yields the shared Empty value.
const ado::Variant& Report::Field(int index) const
{
    if (m_row < 0 || m_row >= m_rows || index < 0 || index >= m_fieldCount) return emptyValue();
    return m_data.at(m_row, index);
}

// The exact spelling is tried first, then lower case, so an unseen spelling still matches: for
// column CodCliente, CODCLIENTE resolves through codcliente.
const ado::Variant& Report::Field(const QString& column) const
{
    auto it = m_columns.constFind(column);
    if (it == m_columns.constEnd()) it = m_columns.constFind(column.toLower());
    return it == m_columns.constEnd() ? emptyValue() : Field(it.value());
}

// A row outside 0..RecordCount()-1 becomes -1, so the report footer of an empty source, formatted
// with row n-1 = -1, has no current row.
void Report::setRow(long row) { m_row = (row >= 0 && row < RecordCount()) ? row : -1; }

// Only Field objects are touched; each gets the current row's value before the section's Format
// runs, so Format may read or overwrite it.
void Report::prepareFields(const Section& s)
{
    for (const auto& o : s.m_objects) {
        if (o->Kind() != ObjectKind::Field) continue;
        auto* f = static_cast<FieldObject*>(o.get());
        // The column is looked up by name once for each data source.
        if (f->m_positionOf != m_source) {
            auto it = m_columns.constFind(f->m_column);
            if (it == m_columns.constEnd()) it = m_columns.constFind(f->m_column.toLower());
            // A column the source lacks gives -1, and Field(-1) then returns Empty on every row.
            f->m_position = it == m_columns.constEnd() ? -1 : it.value();
            f->m_positionOf = m_source;
        }
        f->m_value = Field(f->m_position);
    }
}

// Walks the sections in page order, raising the format events and
// collecting what each pass prints.
class Report::Layouter {
public:
    explicit Layouter(Report& main) : m_main(main) {}

    std::vector<Page> run()
    {
        double footers = 0;
        for (Section* s : sectionsOf(m_main, SectionKind::PageFooter)) footers += s->Height;
        // The body ends above all page footers together: with a 567 margin and footers of 300 and
        // 200, m_bottom is 16838 - 567 - 500 = 15771.
        m_bottom = Report::PageHeight - m_main.BottomMargin - footers;
        // The main row that page footers and new page headers format with; the first row, or -1
        // with no rows.
        m_lastMainRow = m_main.RecordCount() > 0 ? 0 : -1;

        newPage();
        // The first page: the report header above the page header.
        for (Section* s : sectionsOf(m_main, SectionKind::ReportHeader)) place(m_main, *s, 0, m_lastMainRow);
        pageHeaders(m_lastMainRow);
        // Each row runs every details section, in the order added, before the next row starts.
        for (long r = 0; r < m_main.RecordCount(); ++r)
            for (Section* s : sectionsOf(m_main, SectionKind::Details)) place(m_main, *s, 0, r);
        // Formatted with the last row, or with -1 when there are no rows.
        for (Section* s : sectionsOf(m_main, SectionKind::ReportFooter)) place(m_main, *s, 0, m_main.RecordCount() - 1);
        // The last page's footers; earlier pages get theirs in breakPage.
        pageFooters();
        // Leaves no current row, so Field outside layout gives Empty.
        m_main.setRow(-1);
        // The pending texts go to the report alongside the pages, index for index.
        m_main.m_pending = std::move(m_pending);
        return std::move(m_pages);
    }

private:
    static std::vector<Section*> sectionsOf(const Report& r, SectionKind kind)
    {
        std::vector<Section*> list;
        for (Section* s : r.Sections())
            if (s->Kind() == kind) list.push_back(s);
        return list;
    }

    // Every section, printed or not, has its row set and fields filled before Format runs, so
    // Format can decide Suppress from the row's values.
    static void format(Report& r, Section& s, long row)
    {
        r.setRow(row);
        r.prepareFields(s);
        if (s.Format) s.Format();
    }

    void newPage()
    {
        // A page holds about what the one before it held: room for that
        // from the start, rather than its items moved as it grows.
        const size_t items = m_pages.empty() ? 0 : m_pages.back().items.size();
        const size_t texts = m_pending.empty() ? 0 : m_pending.back().size();
        m_pages.emplace_back();
        m_pending.emplace_back();
        m_pages.back().items.reserve(items);
        m_pending.back().reserve(texts);
        // The body starts at the top margin; pageHeaders then moves m_bodyTop below the headers.
        m_y = m_main.TopMargin;
        m_bodyTop = m_y;
    }

    void pageHeaders(long row)
    {
        for (Section* s : sectionsOf(m_main, SectionKind::PageHeader)) {
            format(m_main, *s, row);
            // A suppressed page header takes no height on that page.
            if (s->Suppress) continue;
            putSection(m_main, *s, 0, m_y, s->Height);
            m_y += s->Height;
        }
        // place never breaks a page whose body is still empty, so a page of headers alone is never
        // closed.
        m_bodyTop = m_y;
    }

    void pageFooters()
    {
        // Footers stack downward from m_bottom; the room reserved for a suppressed footer stays
        // blank at the foot.
        double y = m_bottom;
        for (Section* s : sectionsOf(m_main, SectionKind::PageFooter)) {
            // Formatted with the last main row placed so far, e.g. the last detail row on this
            // page.
            format(m_main, *s, m_lastMainRow);
            if (s->Suppress) continue;
            putSection(m_main, *s, 0, y, s->Height);
            y += s->Height;
        }
    }

    // The finished page's footers first, then a new page whose headers format with the row that
    // opens it.
    void breakPage(long row)
    {
        pageFooters();
        newPage();
        pageHeaders(row);
    }

    void place(Report& r, Section& s, double x0, long row)
    {
        format(r, s, row);
        // A suppressed section neither prints, nor triggers a pending break, nor changes the row
        // page footers use.
        if (s.Suppress) return;
        // A new page's header is formatted with the main report's row that opens it.
        const long headerRow = (&r == &m_main && row >= 0) ? row : m_lastMainRow;
        // A break asked for by the previous printed section happens only here, so NewPageAfter on
        // the last section leaves no empty trailing page.
        if (m_pendingBreak) {
            m_pendingBreak = false;
            breakPage(headerRow);
        }
        SubreportObject* sub = nullptr;
        for (const auto& o : s.m_objects)
            if (o->Kind() == ObjectKind::Subreport && !o->Suppress) sub = static_cast<SubreportObject*>(o.get());
        // With an unsuppressed subreport object (the last one wins), only objects starting above
        // its top are printed now; the subreport's rows follow, then the space below its rectangle
        // is added as blank height.
        const double h = sub ? sub->Top() : s.Height;
        // A section that does not fit goes to a new page unless the body is still empty; one
        // taller than the whole body is placed anyway, so it cannot break page after page.
        if (m_y + h > m_bottom && m_y > m_bodyTop) breakPage(headerRow);
        // Only main-report rows move m_lastMainRow; subreport rows leave it as it was.
        if (&r == &m_main && row >= 0) m_lastMainRow = row;
        // Set again because breakPage formatted headers and footers, which changed the main
        // report's row.
        r.setRow(row);
        putSection(r, s, x0, m_y, h);
        m_y += h;
        if (sub) {
            // The subreport's rows flow through the same pages, indented by the object's left
            // edge, and may break pages themselves.
            flow(sub->OpenSubreport(), x0 + sub->Left());
            m_y += std::max(0.0, s.Height - sub->Rect().bottom());
        }
        if (s.NewPageAfter) m_pendingBreak = true;
    }

    void flow(Report& r, double x0)
    {
        // Same order as the main report, counting rows from the subreport's own source.
        const long n = r.RecordCount();
        for (Section* s : sectionsOf(r, SectionKind::ReportHeader)) place(r, *s, x0, n > 0 ? 0 : -1);
        for (long i = 0; i < n; ++i)
            for (Section* s : sectionsOf(r, SectionKind::Details)) place(r, *s, x0, i);
        for (Section* s : sectionsOf(r, SectionKind::ReportFooter)) place(r, *s, x0, n - 1);
        r.setRow(-1);
    }

    // What the section's objects hold now, from height 0 to `height`, at y on the current page.
    void putSection(Report& r, const Section& s, double x0, double y, double height)
    {
        // Each field or text records its item's index on this page; nothing removes items until
        // completePage, so the indexes hold.
        Page& page = m_pages.back();
        std::vector<PendingText>& pending = m_pending.back();
        for (const auto& object : s.m_objects) {
            ReportObject* o = object.get();
            // An object starting at or below height is left out; with a subreport, that cuts the
            // section at the subreport's top.
            if (o->Suppress || o->Kind() == ObjectKind::Subreport || o->Top() >= height) continue;
            // Object rectangles are relative to the section; the left margin, the subreport indent
            // and y make them page coordinates in twips.
            const QRectF rect = o->Rect().translated(m_main.LeftMargin + x0, y);
            // Texts, most of a page, take their font as they are made: a
            // default font first would ask the application for it each time.
            if (o->Kind() == ObjectKind::Text || o->Kind() == ObjectKind::Field
                || o->Kind() == ObjectKind::PageNumber) {
                auto* t = static_cast<TextObject*>(o);
                QString text;
                if (o->Kind() == ObjectKind::Field) {
                    auto* f = static_cast<FieldObject*>(o);
                    // The value and both rows are captured now, since later sections reformat the
                    // same object; completePage writes the text from this snapshot.
                    pending.push_back({page.items.size(), f, &r, r.m_row, m_main.m_row, f->m_value, t->Fit});
                } else if (o->Kind() == ObjectKind::Text) {
                    text = t->Text();
                    // An empty fixed text gets neither an item nor a pending entry.
                    if (text.isEmpty()) continue;
                    pending.push_back({page.items.size(), nullptr, &r, r.m_row, m_main.m_row, {}, t->Fit});
                }
                // A page number item keeps an empty text and has no pending entry; completePage's
                // cleanup removes only Text items, so it stays.
                page.items.push_back(
                    PageItem{.type = o->Kind() == ObjectKind::PageNumber ? PageItem::PageNumber : PageItem::Text,
                             .rect = rect,
                             .name = o->Name(),
                             .text = std::move(text),
                             .font = t->Font(),
                             .flags = int(t->Alignment),
                             .image = {},
                             .drawing = {}});
                continue;
            }
            PageItem item;
            item.rect = rect;
            item.name = o->Name();
            switch (o->Kind()) {
            case ObjectKind::Text:
            case ObjectKind::Field:
            // Already handled above; listed so every kind has a case.
            case ObjectKind::PageNumber: continue;
            case ObjectKind::Picture: {
                auto* p = static_cast<PictureObject*>(o);
                // A picture object with no picture adds no item.
                if (!p->HasPicture()) continue;
                // A non-empty drawing is used in place of the image.
                if (!p->Drawing().isEmpty()) {
                    item.type = PageItem::Drawing;
                    item.drawing = p->Drawing();
                } else {
                    item.type = PageItem::Image;
                    item.image = p->Image();
                    item.sharp = p->ImageScaling() == Scaling::Sharp;
                }
                break;
            }
            case ObjectKind::Line:
                item.type = PageItem::Line;
                item.pen = static_cast<LineObject*>(o)->PenWidth;
                item.dashed = static_cast<LineObject*>(o)->Dashed;
                break;
            case ObjectKind::Box:
                item.type = PageItem::Box;
                item.pen = static_cast<BoxObject*>(o)->PenWidth;
                break;
            case ObjectKind::Subreport: continue;
            }
            page.items.push_back(std::move(item));
        }
    }

    Report& m_main;
    std::vector<Page> m_pages;
    std::vector<std::vector<PendingText>> m_pending;
    double m_y = 0, m_bodyTop = 0, m_bottom = 0;
    long m_lastMainRow = -1;
    bool m_pendingBreak = false;
};

// Both lists are emptied before the Layouter runs; run returns the pages and sets m_pending
// itself.
void Report::Layout()
{
    m_pages.clear();
    m_pending.clear();
    m_pages = Layouter(*this).run();
}

// Writes and fits a page's texts once; afterwards its pending list is empty and later calls return
// at once.
void Report::completePage(size_t index) const
{
    std::vector<PendingText>& pending = m_pending[index];
    if (pending.empty()) return;
    Page& page = m_pages[index];
    // The rows of the layout, for the formatters that read other fields.
    Report& main = const_cast<Report&>(*this);
    const long keptMain = main.m_row;
    for (PendingText& t : pending) {
        PageItem& item = page.items[t.item];
        if (t.field) {
            const long keptRow = t.source->m_row;
            main.m_row = t.mainRow;
            t.source->m_row = t.row;
            // The layout's value is swapped in for the call and swapped back, so the object keeps
            // its current value.
            std::swap(t.field->m_value, t.value);
            item.text = t.field->FormattedText();
            std::swap(t.field->m_value, t.value);
            t.source->m_row = keptRow;
            main.m_row = keptMain;
            // An empty field text is not fitted; the erase below drops its item.
            if (item.text.isEmpty()) continue;
        }
        // FitText's text and font replace the item's, by the object's Fit setting.
        FittedText fitted = FitText(item.text, item.font, item.rect.size(), t.fit);
        item.text = std::move(fitted.text);
        item.font = std::move(fitted.font);
    }
    // A field that came out empty prints nothing.
    std::erase_if(page.items, [](const PageItem& i) { return i.type == PageItem::Text && i.text.isEmpty(); });
    // m_pending keeps its size, so page indexes still line up with m_pages.
    pending.clear();
    pending.shrink_to_fit();
}

const Page& Report::PageAt(int index) const
{
    // Completes only this page, so showing page one writes only page one's fields.
    completePage(size_t(index));
    return m_pages[size_t(index)];
}

const std::vector<Page>& Report::Pages() const
{
    // Completes every page not yet complete, so the first call pays for all the report's texts.
    for (size_t i = 0; i < m_pages.size(); ++i) completePage(i);
    return m_pages;
}

}  // namespace report
