// The declaration list as the clerk meets it: from the menu click to the
// list shown with its first row selected, and its reactivation when a
// window beside it closes, at 1 000, 100 000 and 1 000 000 declarations.
// Baseline: stepping the view's first screen of rows in a plain SQLCipher
// loop. The "peak_MB" counter is the process's peak resident memory so far.
// The registers' lists the same way: the dock-price list shown and shown
// again after its editor closes, and the company and vessel lists after
// theirs, at 1 000 and 100 000 rows, against their query's first 100 rows.
#include "Floors.h"
#include "Ratios.h"
#include "core/General.h"
#include "core/de1.h"
#include "core/schema/Database.h"
#include "declarations/frmDDJJ.h"
#include "platform/ado/Recordset.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/Form.h"
#include "platform/forms/Toolbar.h"
#include "registers/frmEditarEmbarcacion.h"
#include "registers/frmEditarEmpresa.h"
#include "registers/frmEditarPrecio.h"
#include "registers/frmEmbarcaciones.h"
#include "registers/frmEmpresas.h"
#include "registers/frmPrecios.h"
#include "support/Fixtures.h"
#include "ui/MDIPrincipal.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QToolButton>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <malloc.h>
#include <map>
#include <memory>
#include <sqlcipher/sqlite3.h>
#include <sys/resource.h>

namespace {

const char* kList = "select * FROM PES_VW_CAB_DDJJ7351";
constexpr int kScreenRows = 30;

double peakMegabytes()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}

// One database per size, filled once and kept for the run; de1.conn is
// switched to the one a benchmark asks for.
void useDatabase(long declarations)
{
    static std::map<long, std::unique_ptr<QTemporaryDir>> folders;
    static long current = -1;
    if (current == declarations) return;
    if (de1::conn().State()) de1::conn().Close();
    auto& dir = folders[declarations];
    const bool fresh = !dir;
    if (fresh) {
        dir = std::make_unique<QTemporaryDir>();
        schema::CreateDatabase(dir->path(), true);
    }
    de1::conn().Open(General::BuildConnectionString(dir->path()));
    current = declarations;
    if (!fresh) return;
    testsupport::insertDeclarations(declarations);
}

// Registers of n rows each: dock prices over the species, one date for every
// round of them; vessels and companies numbered 1 to n.
void useRegisters(long n)
{
    static std::map<long, std::unique_ptr<QTemporaryDir>> folders;
    if (de1::conn().State()) de1::conn().Close();
    auto& dir = folders[n];
    const bool fresh = !dir;
    if (fresh) {
        dir = std::make_unique<QTemporaryDir>();
        schema::CreateDatabase(dir->path(), false);
    }
    de1::conn().Open(General::BuildConnectionString(dir->path()));
    if (!fresh) return;
    const QString rows =
        QStringLiteral("with recursive n(i) as (select 0 union all select i + 1 from n where i < %1) ").arg(n - 1);
    de1::conn().Execute(
        QStringLiteral(
            "insert into LNV_PES_TB_PRECIOS_LEY7351 (PTES_ID, PPRE_VALOR, PPRE_FVIGENCIA, PPRE_DISPOSICION) ")
        + rows
        + QStringLiteral(", s(id, k) as (select PTES_ID, (select count(*) from LNV_PES_TB_ESPECIES o where o.PTES_ID "
                         "< e.PTES_ID and o.PTES_ID <> 99) from LNV_PES_TB_ESPECIES e where PTES_ID <> 99), "
                         "c(m) as (select count(*) from s) "
                         "select s.id, 1 + i % 7, date('2000-01-01', '+' || (i / c.m) || ' days'), 'DISP ' || i "
                         "from n, c join s on s.k = i % c.m"));
    de1::conn().Execute(
        QStringLiteral(
            "insert into LNV_PES_TB_EMBARCACIONES (PBAR_ID, PBAR_MATRICULA, PBAR_NOMBRE, PTBA_ID, PBAR_FALTA, PPTO_ID) ")
        + rows
        + QStringLiteral("select i + 1, '' || (i + 1), 'BARCO ' || i, (select min(PTBA_ID) from "
                         "LNV_PES_TB_TIPOS_EMBARCACION), '2005-01-01', (select min(PPTO_ID) from LNV_PES_TB_PUERTOS) "
                         "from n"));
    de1::conn().Execute(
        QStringLiteral("insert into LNV_PES_TB_EMPRESAS (PEMP_ID, PEMP_CUIT, PEMP_RSOCIAL, GTSO_ID, PEMP_FALTA, "
                       "PEMP_DOM_FISCAL, GLOC_ID_DF, GPRO_ID_DF, PEMP_CP_DF) ")
        + rows
        + QStringLiteral("select i + 1, 30000000000 + i, 'EMPRESA ' || i, 1, '2005-01-01', 'RIVADAVIA 100', 40, 26, "
                         "'9103' from n"));
}

// The first `limit` rows of a query stepped in a plain SQLCipher loop.
void plainRows(benchmark::State& state, const char* sql, int limit)
{
    for (auto _ : state) bench::PlainLoop(sql, limit);
}

void BM_PlainFirstScreen(benchmark::State& state)
{
    useDatabase(long(state.range(0)));
    plainRows(state, kList, kScreenRows);
}

// Unloaded windows go at the next turn of the event loop, which a benchmark never takes.
void settleDeletes()
{
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A window beside the list whose closing gives the activation back to it.
class Vecina : public forms::Form {};

MDIPrincipal& mainWindow()
{
    MDIPrincipal& m = MDIPrincipal::Instance();
    if (!m.isVisible()) {
        m.resize(1024, 768);
        m.Show();
        QApplication::processEvents();
    }
    return m;
}

frmDDJJ& openList()
{
    mainWindow().op_DDJJ->trigger();
    QApplication::processEvents();
    frmDDJJ* f = forms::Form::Existing<frmDDJJ>();
    if (!f || f->grillaDJ->SelBookmarks().Count() != 1) throw std::runtime_error("the list did not show its first row");
    f->grillaDJ->viewport()->repaint();
    return *f;
}

// A list of more rows than it counts before showing counts the rest in
// idle turns afterwards (BM_PriceListCount holds the longest such turn).
// The reactivations below are timed once that count is done, as the clerk
// meets them; otherwise the slices of the count that fall into their timed
// turns would be measured as theirs.
void settleCount(frmDDJJ& list, long rows)
{
    QElapsedTimer clock;
    clock.start();
    while (list.adoDDJJ->Recordset->RecordCount() != rows && clock.elapsed() < 60000) QApplication::processEvents();
    if (list.adoDDJJ->Recordset->RecordCount() != rows) throw std::runtime_error("the list's count did not settle");
}

void BM_ListShow(benchmark::State& state)
{
    useDatabase(long(state.range(0)));
    mainWindow();
    for (auto _ : state) {
        openList();
        state.PauseTiming();
        forms::Form::Existing<frmDDJJ>()->Unload();
        settleDeletes();
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = peakMegabytes();
}

// Shows the neighbour (not timed) and closes it (timed), which hands the
// activation back to the window that had it.
void closeNeighbour(benchmark::State& state)
{
    state.PauseTiming();
    auto& other = forms::Form::Instance<Vecina>();
    other.Show();
    QApplication::processEvents();
    state.ResumeTiming();
    other.Unload();
    QApplication::processEvents();
    state.PauseTiming();
    settleDeletes();
    state.ResumeTiming();
}

void BM_ListReactivate(benchmark::State& state)
{
    useDatabase(long(state.range(0)));
    frmDDJJ& list = openList();
    settleCount(list, long(state.range(0)));
    for (auto _ : state) closeNeighbour(state);
    list.Unload();
    settleDeletes();
    state.counters["peak_MB"] = peakMegabytes();
}

// What closing the neighbour costs Qt when the window it hands the
// activation to is a plain one: taken off the reactivation, it leaves what
// the list itself does.
void BM_NeighbourClose(benchmark::State& state)
{
    useDatabase(long(state.range(0)));
    mainWindow();
    class Quieta : public forms::Form {};
    auto& plain = forms::Form::Instance<Quieta>();
    plain.Show();
    QApplication::processEvents();
    for (auto _ : state) closeNeighbour(state);
    plain.Unload();
    settleDeletes();
}

// The list's own work when it becomes active again, without the repaint
// Qt does for a window uncovered: the same signal the MDI area sends. With
// nothing changed it checks the database and selects the first row; after
// a save here it reads the list again.
void BM_ListActivation(benchmark::State& state)
{
    useDatabase(long(state.range(0)));
    frmDDJJ& list = openList();
    settleCount(list, long(state.range(0)));
    QMdiArea* area = mainWindow().mdiArea();
    auto& other = forms::Form::Instance<Vecina>();
    other.Show();
    QApplication::processEvents();
    const bool changed = state.range(1) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        emit area->subWindowActivated(other.subWindow());  // the activation goes elsewhere first
        if (changed)
            de1::conn().Execute(QStringLiteral("update LNV_PES_TB_CAB_DDJJ7351 set PCDJ_MULTA = PCDJ_MULTA + 1 "
                                               "where PCDJ_NRO = (select min(PCDJ_NRO) from LNV_PES_TB_CAB_DDJJ7351)"));
        QApplication::processEvents();
        state.ResumeTiming();
        emit area->subWindowActivated(list.subWindow());
        QApplication::processEvents();
    }
    other.Unload();
    list.Unload();
    settleDeletes();
}

// ---------------------------------------------------------------- registers

const char* const kRegisterQueries[] = {
    "select * FROM PES_VW_PRECIOS_LEY7351 order by PPRE_FVIGENCIA DESC, PTES_DESCRIPCION",
    "select * FROM PES_VW_EMPRESAS",
    "select * FROM PES_VW_EMBARCACIONES",
};

void BM_PlainRegister100(benchmark::State& state)
{
    useRegisters(long(state.range(1)));
    plainRows(state, kRegisterQueries[state.range(0)], 100);
}

// The heap in use now, in megabytes: what the program holds live, without
// the freed pages the allocator keeps resident.
double heapMegabytes() { return double(mallinfo2().uordblks) / (1024.0 * 1024.0); }

// What the database engine holds of it (its page cache, bounded by the
// connection's cache size whatever the file's size).
double engineMegabytes() { return double(sqlite3_memory_used()) / (1024.0 * 1024.0); }

// What showing the dock-price list adds to the heap in use, by size.
struct ListMemory {
    double heap = 0, engine = 0;
};
std::map<long, ListMemory>& priceListMegabytes()
{
    static std::map<long, ListMemory> m;
    return m;
}

template <class List> List& openRegister(QAction* menu)
{
    menu->trigger();
    QApplication::processEvents();
    List* f = forms::Form::Existing<List>();
    if (!f) throw std::runtime_error("the list did not open");
    if (auto* g = f->template findChild<forms::DataGrid*>()) g->viewport()->repaint();
    return *f;
}

void press(forms::Toolbar* tb, const char* key) { tb->Buttons(QString::fromLatin1(key)).widget()->click(); }

void BM_PriceListShow(benchmark::State& state)
{
    const long n = long(state.range(0));
    useRegisters(n);
    mainWindow();
    double grew = 0, engine = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const double before = heapMegabytes(), engineBefore = engineMegabytes();
        state.ResumeTiming();
        frmPrecios& f = openRegister<frmPrecios>(mainWindow().op_Precios);
        state.PauseTiming();
        if (f.grillaPrecios->SelBookmarks().Count() != 1) state.SkipWithError("no first row selected");
        grew = std::max(grew, heapMegabytes() - before);
        engine = std::max(engine, engineMegabytes() - engineBefore);
        f.Unload();
        settleDeletes();
        state.ResumeTiming();
    }
    priceListMegabytes()[n] = {grew, engine};
    state.counters["list_MB"] = grew;
    state.counters["engine_MB"] = engine;
}

// After the first screen the list counts its rows in idle time: the longest
// turn of the event loop while it counts is what the clerk's next key press
// may wait. Timed: the whole count, from the list shown to its true count.
void BM_PriceListCount(benchmark::State& state)
{
    const long n = long(state.range(0));
    useRegisters(n);
    mainWindow();
    double longest = 0;
    for (auto _ : state) {
        frmPrecios& f = openRegister<frmPrecios>(mainWindow().op_Precios);
        QElapsedTimer total;
        total.start();
        while (f.adoPrecios->Recordset->RecordCount() != n && total.elapsed() < 20000) {
            QElapsedTimer turn;
            turn.start();
            QApplication::processEvents();
            longest = std::max(longest, double(turn.nsecsElapsed()) / 1e6);
        }
        state.PauseTiming();
        if (f.adoPrecios->Recordset->RecordCount() != n) state.SkipWithError("the count did not end");
        f.Unload();
        settleDeletes();
        state.ResumeTiming();
    }
    state.counters["longest_turn_ms"] = longest;
}

// The list open, its editor opened (not timed) and cancelled (timed): the
// list becomes active again with nothing changed.
template <class List, class Editor> void listAfterEditor(benchmark::State& state, QAction* menu)
{
    mainWindow();
    List& f = openRegister<List>(menu);
    for (auto _ : state) {
        state.PauseTiming();
        press(f.tlbMonedas, "nuevo");
        QApplication::processEvents();
        Editor* e = forms::Form::Existing<Editor>();
        if (!e) {
            state.SkipWithError("the editor did not open");
            break;
        }
        state.ResumeTiming();
        press(e->toolbar, "cancelar");
        QApplication::processEvents();
        state.PauseTiming();
        settleDeletes();
        state.ResumeTiming();
    }
    f.Unload();
    settleDeletes();
}

void BM_PriceListAfterEditor(benchmark::State& state)
{
    useRegisters(long(state.range(0)));
    listAfterEditor<frmPrecios, frmEditarPrecio>(state, mainWindow().op_Precios);
}

void BM_CompanyListAfterEditor(benchmark::State& state)
{
    useRegisters(long(state.range(0)));
    listAfterEditor<frmEmpresas, frmEditarEmpresa>(state, mainWindow().op_empresas);
}

void BM_VesselListAfterEditor(benchmark::State& state)
{
    useRegisters(long(state.range(0)));
    listAfterEditor<frmEmbarcaciones, frmEditarEmbarcacion>(state, mainWindow().op_Embarcaciones);
}

BENCHMARK(BM_PlainRegister100)
    ->Args({0, 1000})
    ->Args({0, 100000})
    ->Args({1, 100000})
    ->Args({2, 100000})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PriceListShow)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PriceListCount)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PriceListAfterEditor)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompanyListAfterEditor)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VesselListAfterEditor)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Sizes in increasing order, so each peak figure belongs to the largest list so far.
BENCHMARK(BM_PlainFirstScreen)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListShow)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListReactivate)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NeighbourClose)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListActivation)
    ->Args({1000, 0})
    ->Args({1000000, 0})
    ->Args({1000, 1})
    ->Args({1000000, 1})
    ->Unit(benchmark::kMicrosecond);

// Taken off the plain window's close, a reactivation still holds Qt's
// repaint of the uncovered list (its toolbar and a screen of rows), which
// the plain window does not have: the list's own work is BM_ListActivation,
// held under 0.01. A list read again on reactivation would add about 0.35.
const bench::Target kReactivation =
    bench::AtMost(0.5, "Qt's repaint of the uncovered list included; the list's own work is the activation");

// What the dock-price list itself may hold at 100 000 prices against 1 000,
// the engine's page cache left out: the connection's cache size bounds that
// whatever the register's size. Reading the whole register would make it
// about 100.
constexpr double kHeapTarget = 2;

}  // namespace

int main(int argc, char** argv)
{
    return bench::RunWithRatios(
        argc, argv,
        {{"BM_ListShow/1000", "BM_PlainFirstScreen/1000", bench::ForTheRecord()},
         {"BM_ListShow/1000000", "BM_PlainFirstScreen/1000000", bench::ForTheRecord()},
         {"BM_ListShow/1000000", "BM_ListShow/1000", bench::AtMost(1.5)},
         {"BM_ListReactivate/1000000", "BM_ListShow/1000000", bench::ForTheRecord()},
         {"BM_ListReactivate/1000000", "BM_ListShow/1000000", kReactivation, "BM_NeighbourClose/1000"},
         {"BM_ListReactivate/1000", "BM_ListShow/1000", kReactivation, "BM_NeighbourClose/1000"},
         {"BM_ListActivation/1000000/0", "BM_ListShow/1000000", bench::AtMost(0.01)},
         {"BM_ListActivation/1000/0", "BM_ListShow/1000", bench::AtMost(0.01)},
         {"BM_ListActivation/1000000/1", "BM_ListShow/1000000", bench::ForTheRecord()},
         {"BM_PriceListShow/100000", "BM_PlainRegister100/0/100000", bench::UnderMs(100)},
         {"BM_PriceListShow/100000", "BM_PriceListShow/1000", bench::AtMost(1.5)},
         {"BM_PriceListAfterEditor/100000", "BM_PlainRegister100/0/100000", bench::UnderMs(50)},
         {"BM_PriceListAfterEditor/100000", "BM_PriceListAfterEditor/1000", bench::AtMost(1.5)},
         {"BM_CompanyListAfterEditor/100000", "BM_PlainRegister100/1/100000", bench::ForTheRecord()},
         {"BM_CompanyListAfterEditor/100000", "BM_CompanyListAfterEditor/1000", bench::AtMost(1.5)},
         {"BM_VesselListAfterEditor/100000", "BM_PlainRegister100/2/100000", bench::ForTheRecord()},
         {"BM_VesselListAfterEditor/100000", "BM_VesselListAfterEditor/1000", bench::AtMost(1.5)}},
        [] {
            std::vector<std::string> past;
            const auto& mb = priceListMegabytes();
            if (!mb.count(1000) || !mb.count(100000)) return past;
            const ListMemory &big = mb.at(100000), &small = mb.at(1000);
            auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
            const double grown = ratio(big.heap - big.engine, small.heap - small.engine);
            std::printf("dock-price list heap: %.2f MB at 100 000 prices, %.2f MB at 1 000 (ratio %.2f); of it the "
                        "engine's page cache %.2f and %.2f MB, bounded by its cache size; without it ratio %.2f "
                        "(target at most %g)\n",
                        big.heap, small.heap, ratio(big.heap, small.heap), big.engine, small.engine, grown,
                        kHeapTarget);
            if (grown > kHeapTarget) {
                char line[200];
                std::snprintf(line, sizeof line,
                              "dock-price list heap without the page cache at 100 000 / at 1 000 = %.2f, target at "
                              "most %g",
                              grown, kHeapTarget);
                past.emplace_back(line);
            }
            return past;
        });
}
