// Two instances of the program on one file, as a clerk who started it
// twice would use them: each is a child process that opens the real
// windows and obeys commands from the test, one line each, answering with
// the messages its windows showed. Whatever either saves, the stored
// totals are what the stored rows give, neither changes or deletes a row
// of the other's, and every save overtaken by the other says so.
//
// DJ_TRIALS sets how many times each case runs (1 unless set).
#include "editor_fixture.h"
#include "guias_fixture.h"

#include "core/General.h"
#include "core/controls/ctlNumero.h"
#include "core/de1.h"
#include "declarations/Renglones.h"
#include "declarations/frmDDJJ.h"
#include "declarations/frmEditarGuias.h"
#include "declarations/reports/frmLisBolDeposito.h"
#include "declarations/reports/frmLisDJ.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/DatePicker.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/TabbedDialog.h"
#include "platform/forms/Toolbar.h"
#include "platform/report/Viewer.h"
#include "platform/text/Text.h"
#include "registers/frmEditarEmbarcacion.h"
#include "registers/frmEditarEmpresa.h"
#include "registers/frmEditarPrecio.h"
#include "registers/frmEmbarcaciones.h"
#include "registers/frmEmpresas.h"
#include "registers/frmPrecios.h"
#include "support/WindowTest.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QToolButton>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace guiastest;

namespace {

// Company inserted by SetUp. Every declaration that declaracion writes names it. The company row
// of kFilasRegistro selects the same number as literal text, so that row edits this company.
constexpr qint64 kCuit = 20123456786LL;
// Each trial of the company-deletion test deletes and reinserts it through the program's
// connection, so every trial starts with the row present.
constexpr qint64 kCuitSola = 30708123451LL;  // a company no declaration names
// Number of the guide that declaracion inserts when asked. guiaAlDia and
// DosInstanciasCabeceras::guia select by it, while the commands sent to the children spell it as
// the literal "G1", so the two must stay equal.
const QString kGuia = QStringLiteral("G1");

// ---------------------------------------------------------------- the child

struct Detenido {
    // Text sent back to the test after a leading "!". Instancia::operator() reports any answer
    // starting with "!" as a failure, naming the command.
    std::string que;
};

// Clicks a toolbar button by its key. A disabled button throws Detenido instead of being clicked,
// because a click on a disabled widget would be dropped and the command would still answer as if
// it had been obeyed. Every click is followed by testsupport::Settle, as the other clicks in the
// child are.
void pulsar(forms::Toolbar* tb, const char* key)
{
    QToolButton* b = tb->Buttons(QString::fromLatin1(key)).widget();
    if (!b->isEnabled()) throw Detenido{tb->objectName().toStdString() + " " + key + " deshabilitado"};
    QTest::mouseClick(b, Qt::LeftButton);
    testsupport::Settle();
}

// Searches the combo by item data, not by position, and takes the first match. For example, "linea
// 6 10 2" selects whichever row carries species 6. A species the combo does not list ends the
// command with "!especie no ofrecida".
void elegirEspecie(forms::ComboBox* cbo, int especie)
{
    for (int i = 0; i < cbo->ListCount(); ++i)
        if (cbo->ItemData(i) == especie) {
            cbo->setListIndex(i);
            return;
        }
    throw Detenido{"especie no ofrecida"};
}

// Shows the tab, clicked as the clerk does (another one first when it is the shown one).
void mostrarTab(forms::TabbedDialog* t, int tab)
{
    // When the wanted tab is already shown, another tab is selected first so the setTab below
    // really changes the tab, as a clerk's click would. Asking for tab 1 while 1 is shown goes 1,
    // 0, 1; asking for 0 while 0 is shown goes 0, 1, 0.
    if (t->Tab() == tab) t->setTab(tab == 0 ? 1 : 0);
    t->setTab(tab);
    testsupport::Settle();
}

// Goes to the tab unless it is the shown one: what it shows stays as read.
void irATab(forms::TabbedDialog* t, int tab)
{
    // Unlike mostrarTab, no change of tab happens when the tab is already shown. Commands that
    // must act on a grid as the window first read it use this one.
    if (t->Tab() == tab) return;
    t->setTab(tab);
    testsupport::Settle();
}

// The editor of the declaration and the guide editor. Commands that need the window use these;
// commands whose answer depends on whether a window still exists use Form::Existing instead.
frmEditarDJ& dj() { return forms::Form::Instance<frmEditarDJ>(); }
frmEditarGuias& guia() { return forms::Form::Instance<frmEditarGuias>(); }

// ---- the registers: a company, a vessel or a dock price ("empresa",
// "embarcacion", "precio") through its list and its editor.

FormLista& listaRegistro(const QString& tipo)
{
    // Templated lambda: the typed null pointer it is called with only selects L and is never
    // dereferenced. An open list is returned as it stands, and only a missing one is shown and
    // settled.
    auto abrir = []<class L>(L*) -> FormLista& {
        // A list already open stays as it read its rows.
        if (L* l = forms::Form::Existing<L>()) return *l;
        L& l = forms::Form::Instance<L>();
        l.Show();
        testsupport::Settle();
        return l;
    };
    // "empresa", "embarcacion" and "precio" are the only register kinds. Any other word ends the
    // command with "!registro desconocido".
    if (tipo == QLatin1String("empresa")) return abrir(static_cast<frmEmpresas*>(nullptr));
    if (tipo == QLatin1String("embarcacion")) return abrir(static_cast<frmEmbarcaciones*>(nullptr));
    if (tipo == QLatin1String("precio")) return abrir(static_cast<frmPrecios*>(nullptr));
    throw Detenido{"registro desconocido"};
}

forms::Form& editorRegistro()
{
    // Looks for the three register editors in this fixed order and returns the first one open.
    // When none is open, reg_poner, reg_ver and reg_aceptar end with "!sin editor de registro".
    if (forms::Form* e = forms::Form::Existing<frmEditarEmpresa>()) return *e;
    if (forms::Form* e = forms::Form::Existing<frmEditarEmbarcacion>()) return *e;
    if (forms::Form* e = forms::Form::Existing<frmEditarPrecio>()) return *e;
    throw Detenido{"sin editor de registro"};
}

// reg_lista TIPO; reg_modificar TIPO TEXTO (the row holding the text in the
// list's key column, "-" for the first row); reg_poner CONTROL VALOR...;
// reg_ver CONTROL; reg_aceptar; reg_nueva NRO CUIT (a new company with its
// fiscal address); reg_cerrar. False for a command of another kind.
bool obedecerRegistro(const QStringList& w, QString& valor);

// Runs a register command and turns any std::runtime_error thrown while obeying it into Detenido.
// The child's loop then answers "!" plus the error's text instead of ending the process. Returns
// false, without touching valor, when the command is not a register command.
bool registro(const QStringList& w, QString& valor)
{
    try {
        return obedecerRegistro(w, valor);
    } catch (const std::runtime_error& e) {
        throw Detenido{e.what()};
    }
}

bool obedecerRegistro(const QStringList& w, QString& valor)
{
    // The command word. The child's loop never passes an empty list, since an empty line ends it
    // first.
    const QString& c = w[0];
    if (c == QLatin1String("reg_lista")) {
        listaRegistro(w.value(1));
    } else if (c == QLatin1String("reg_modificar")) {
        FormLista& l = listaRegistro(w.value(1));
        // "-" clicks row 0, column 2 of the grid. Any other key clicks the row whose column 1
        // holds that text, such as "20123456786" for the company or "123" for the vessel.
        if (w.value(2) == QLatin1String("-"))
            testsupport::WindowTest::clickCell(l.grilla(), 0, 2);
        else
            testsupport::WindowTest::clickRowHolding(l.grilla(), 1, w.value(2));
        // The list's "modificar" opens the register editor on the clicked row. Later reg_poner and
        // reg_ver find that editor through editorRegistro.
        pulsar(l.tlbMonedas, "modificar");
    } else if (c == QLatin1String("reg_poner") || c == QLatin1String("reg_ver")) {
        // The field is found by object name. findChild yields null for an unknown name and
        // qobject_cast of null is null, so a misspelt field ends in "!campo desconocido".
        QWidget* campo = editorRegistro().findChild<QWidget*>(w.value(1));
        // The command was split on blanks, so the value's words are joined again with one blank.
        // "reg_poner txt_DomicilioFiscal MITRE 5" writes "MITRE 5"; runs of blanks come back as
        // one.
        const QString texto = w.mid(2).join(QLatin1Char(' '));
        if (auto* t = qobject_cast<QLineEdit*>(campo)) {
            if (c == QLatin1String("reg_poner")) t->setText(texto);
            valor = t->text();
        } else if (auto* n = qobject_cast<ctlNumero*>(campo)) {
            // A numeric field takes the text read as a double, so a word that is not a number sets
            // 0. The answer is the control's value as QString::number prints it, for example
            // "21.5" or "7.25", which is how RegistrosDosInstancias::guardado prints stored
            // numbers.
            if (c == QLatin1String("reg_poner")) n->setValue(texto.toDouble());
            valor = QString::number(n->Value());
        } else {
            throw Detenido{"campo desconocido"};
        }
    } else if (c == QLatin1String("reg_aceptar")) {
        pulsar(editorRegistro().findChild<forms::Toolbar*>(QStringLiteral("toolbar")), "aceptar");
        // Deferred deletions run before the check, so an editor that closed itself on "aceptar" is
        // really gone. Without this the closing form could still be found and the answer would
        // wrongly be "abierto".
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        valor = forms::Form::Existing<frmEditarEmpresa>() || forms::Form::Existing<frmEditarEmbarcacion>()
                || forms::Form::Existing<frmEditarPrecio>()
            ? QStringLiteral("abierto")
            : QStringLiteral("cerrado");
    } else if (c == QLatin1String("reg_nueva")) {
        // Starts a new company from the company list and fills every field it sets, leaving the
        // save to a later reg_aceptar. "reg_nueva 11 30712345671" gives id 11, that CUIT and the
        // name "EMPRESA 11", with the first item of each combo.
        pulsar(listaRegistro(QStringLiteral("empresa")).tlbMonedas, "nuevo");
        frmEditarEmpresa& e = forms::Form::Instance<frmEditarEmpresa>();
        e.txt_IdEmpresa->setText(w.value(1));
        e.txt_CUIT->setText(w.value(2));
        e.txt_RSocial->setText(QStringLiteral("EMPRESA ") + w.value(1));
        e.cboTipoSociedad->setListIndex(0);
        e.txt_DomicilioFiscal->setText(QStringLiteral("CALLE 1"));
        e.cbo_provincia_DFiscal->setListIndex(0);
        e.cbo_localidad_DFiscal->setListIndex(0);
        e.txt_CodPostal_DFiscal->setText(QStringLiteral("9000"));
    } else if (c == QLatin1String("reg_cerrar")) {
        // Unloads every window, so the next reg_lista or reg_modificar shows a new list read from
        // the file.
        testsupport::UnloadAllWindows();
    } else {
        return false;
    }
    return true;
}

// One command: its words separated by blanks. What is shown is answered
// on the next line beginning "@@".
std::optional<QString> obedecerCabeceras(const QStringList& w);

QString obedecer(const QStringList& w)
{
    // The command groups are tried in a fixed order: headers, list actions and previews first,
    // then registers, then the declaration's own commands. A word matched by an earlier group
    // never reaches a later one.
    if (std::optional<QString> r = obedecerCabeceras(w)) return *r;
    if (QString valor; registro(w, valor)) return valor;
    const QString& c = w[0];
    // Reads word i as a number. A missing word is an empty string and reads as 0.
    const auto num = [&](int i) { return w.value(i).toDouble(); };
    if (c == QLatin1String("abrir")) {
        // Opens declaration kNro in the editor and shows it. Most cases begin each trial with this
        // in both instances, so both windows read the same stored state.
        dj().Operacion(2, testsupport::recordOf(kNro));
        dj().Show();
        testsupport::Settle();
    } else if (c == QLatin1String("tab")) {
        mostrarTab(dj().SSTab1, w[1].toInt());
        // "tab N" shows the tab as a click would and answers nothing.
        return {};
    } else if (c == QLatin1String("linea")) {
        // Adds a line on the lines tab without reselecting it, so the grid stays as read. For
        // "linea 5 17 10" the line is species 5, 17 kg at 10, with total 170.
        irATab(dj().SSTab1, 1);
        pulsar(dj().tlb_detalle, "nuevo");
        elegirEspecie(dj().cbo_Especies, w[1].toInt());
        dj().txt_kg->setValue(num(2));
        dj().txt_precio->setValue(num(3));
        dj().txt_MtoTotal->setValue(num(2) * num(3));
        pulsar(dj().tlb_detalle, "aceptar");
    } else if (c == QLatin1String("linea_mod") || c == QLatin1String("linea_borrar")) {
        // On the grid as this window read it: no reload first.
        testsupport::WindowTest::clickRowHolding(dj().grilla_detalle, 1, w[1]);
        // Only the kg change on "linea_mod"; the total is the new kg times the price the window
        // shows. "linea_borrar" presses "eliminar", and both then press "aceptar".
        const bool borrar = c == QLatin1String("linea_borrar");
        pulsar(dj().tlb_detalle, borrar ? "eliminar" : "modificar");
        if (!borrar) {
            dj().txt_kg->setValue(num(2));
            dj().txt_MtoTotal->setValue(num(2) * dj().txt_precio->Value());
        }
        pulsar(dj().tlb_detalle, "aceptar");
    } else if (c == QLatin1String("cab")) {
        pulsar(dj().tlb_cabecera, "modificar");
        // The rate is picked by its item text with "%" added, so "cab tasa 4" picks "4%". "cab
        // interes 12.5" sets the interest instead, and a bare "cab" saves the header unchanged.
        if (w.value(1) == QLatin1String("tasa")) testsupport::WindowTest::pick(dj().cbo_Alicuota, w[2] + '%');
        if (w.value(1) == QLatin1String("interes")) dj().txt_Interes->setValue(num(2));
        pulsar(dj().tlb_cabecera, "aceptar");
    } else if (c == QLatin1String("ventana") || c == QLatin1String("salir")) {
        // "ventana" presses the window's "aceptar" and "salir" its exit. The answer says whether
        // the editor still exists after deferred deletions, so a refused save answers "abierto".
        pulsar(dj().toolbar, c == QLatin1String("ventana") ? "aceptar" : "salir");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return forms::Form::Existing<frmEditarDJ>() ? QStringLiteral("abierto") : QStringLiteral("cerrado");
    } else if (c == QLatin1String("pago") || c == QLatin1String("pago_mod") || c == QLatin1String("pago_borrar")) {
        // Slips tab without reselecting it. "pago 40" creates a slip of 40. "pago_mod 3 44"
        // selects the row holding 3 and sets 44. "pago_borrar 3" deletes that row.
        irATab(dj().SSTab1, 3);
        const bool nuevo = c == QLatin1String("pago");
        if (!nuevo) testsupport::WindowTest::clickRowHolding(dj().grilla_pagos, 1, w[1]);
        pulsar(dj().tlb_BoletadePago, nuevo ? "nuevo" : c == QLatin1String("pago_mod") ? "modificar" : "eliminar");
        if (c != QLatin1String("pago_borrar")) {
            const double importe = num(nuevo ? 1 : 2);
            // Amount, total and cash all get the same figure while interest, fine and both cheques
            // are zero, so each slip written here is all cash. ATabClickedAgain relies on this
            // when it compares the slips' sum with the stored cash.
            for (ctlNumero* n : {dj().txt_ImportePg, dj().txt_TotalPg, dj().nroEfectivo}) n->setValue(importe);
            for (ctlNumero* n : {dj().txt_InteresPg, dj().txt_MultaPg, dj().nroCheque1_Monto, dj().nroCheque2_Monto})
                n->setValue(0);
        }
        pulsar(dj().tlb_BoletadePago, "aceptar");
    } else if (c == QLatin1String("guia")) {
        // Shows the guides tab as a clerk's click does, then opens the guide whose column 1 holds
        // the given number in the guide editor.
        mostrarTab(dj().SSTab1, 2);
        testsupport::WindowTest::clickRowHolding(dj().grilla_guias, 1, w[1]);
        pulsar(dj().tlb_guias, "modificar");
    } else if (c == QLatin1String("guia_linea")) {
        // For "guia_linea 5 3 100 2": species 5, 3 boxes, 100 kg at 2, total 200.
        irATab(guia().SSTab1, 1);
        pulsar(guia().tlb_detalle, "nuevo");
        elegirEspecie(guia().cbo_Especies, w[1].toInt());
        guia().txt_cajones->setValue(num(2));
        guia().txt_kg->setValue(num(3));
        guia().txt_precio->setValue(num(4));
        guia().txt_MtoTotal->setValue(num(3) * num(4));
        pulsar(guia().tlb_detalle, "aceptar");
    } else if (c == QLatin1String("guia_cab")) {
        // Selects the guide's header tab, then presses "modificar" and "aceptar" with nothing
        // changed, so the header is saved exactly as this editor last showed it.
        guia().SSTab1->setTab(0);
        testsupport::Settle();
        pulsar(guia().tlb_cabecera, "modificar");
        pulsar(guia().tlb_cabecera, "aceptar");
    } else if (c == QLatin1String("guia_borrar")) {
        // The declaration editor is shown first because the guide editor may be in front of it.
        // The tab is then clicked as the clerk would before the guide is deleted.
        dj().Show();
        mostrarTab(dj().SSTab1, 2);
        testsupport::WindowTest::clickRowHolding(dj().grilla_guias, 1, w[1]);
        pulsar(dj().tlb_guias, "eliminar");
    } else if (c == QLatin1String("guia_borrar_leida")) {
        // On the guides' grid as this window read it: no reload first.
        irATab(dj().SSTab1, frmEditarDJ::TabGuias);
        testsupport::WindowTest::clickRowHolding(dj().grilla_guias, 1, w[1]);
        pulsar(dj().tlb_guias, "eliminar");
    } else if (c == QLatin1String("dj_borrar")) {
        // Deletes declaration kNro from the list of declarations. The MsgBox hook answers yes to
        // the confirmation. The list is then unloaded, so a later "lista" in this instance does
        // not reuse it.
        frmDDJJ& l = forms::Form::Instance<frmDDJJ>();
        l.Show();
        testsupport::Settle();
        testsupport::WindowTest::clickRowHolding(l.grillaDJ, 0, kNro);
        pulsar(l.tlbMonedas, "borrar");
        l.Unload();
    } else if (c == QLatin1String("empresa") || c == QLatin1String("empresa_borrar")) {
        // Opens the company whose column 1 holds the CUIT in its editor. "empresa_borrar" deletes
        // that company instead, the hook confirming, and unloads the list.
        frmEmpresas& l = forms::Form::Instance<frmEmpresas>();
        l.Show();
        testsupport::Settle();
        testsupport::WindowTest::clickRowHolding(l.grillaEmpresas, 1, w[1]);
        pulsar(l.tlbMonedas, c == QLatin1String("empresa") ? "modificar" : "borrar");
        if (c == QLatin1String("empresa_borrar")) l.Unload();
    } else if (c == QLatin1String("empresa_aceptar")) {
        // Saves the open company editor and answers whether it is still open afterwards. It
        // answers "!sin editor de empresa" when none is open.
        frmEditarEmpresa* e = forms::Form::Existing<frmEditarEmpresa>();
        if (!e) throw Detenido{"sin editor de empresa"};
        pulsar(e->toolbar, "aceptar");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return forms::Form::Existing<frmEditarEmpresa>() ? QStringLiteral("abierto") : QStringLiteral("cerrado");
    } else if (c == QLatin1String("mostrar")) {
        QStringList v;
        // Six numbers with two decimals, in this order. The tests read index 1 as the stored
        // amount, 3 as the guides' credit, 4 as the slips' sum and 5 as the lines' total, and
        // indexes 0 to 2 as the header's three stored totals.
        for (ctlNumero* n : {dj().txt_TotalGralVtas, dj().txt_Importe, dj().txt_TotalAdeudado, dj().nroAfavorL7351,
                             dj().nroSumatoriaPagos, dj().txt_MtoGralVtas})
            v << QString::number(n->Value(), 'f', 2);
        return v.join(QLatin1Char(' '));
    } else {
        // Any word no group knows ends with "!orden desconocida", which the test reports as a
        // failure.
        throw Detenido{"orden desconocida"};
    }
    return {};
}

// ---- Headers, the list's actions and the previews

// Picks another item than the one shown; answers its id.
QString otroItem(forms::ComboBox* cbo)
{
    // Selects the next item, wrapping at the end. No selection (-1) counts as 0, so item 1 is
    // taken. With three items and item 2 shown, item 0 is chosen. The answer is the chosen item's
    // data as text, the value the tests compare with the stored column.
    if (cbo->ListCount() < 2) throw Detenido{"sin otro item"};
    cbo->setListIndex((std::max(cbo->ListIndex(), 0) + 1) % cbo->ListCount());
    testsupport::Settle();
    return QString::number(cbo->ItemData(cbo->ListIndex()));
}

QString cambiarCabecera(const QString& campo, const QString& valor)
{
    // For "puerto" and "tipo" the given value is ignored and the chosen id is answered. "resp" and
    // "interes" write the given value and answer it. Any other field changes nothing and still
    // answers the value.
    if (campo == QLatin1String("puerto")) return otroItem(dj().cbo_Puertos);
    if (campo == QLatin1String("tipo")) return otroItem(dj().cbo_TipoDJ);
    if (campo == QLatin1String("resp")) dj().txt_responsable->setText(valor);
    if (campo == QLatin1String("interes")) dj().txt_Interes->setValue(valor.toDouble());
    return valor;
}

report::Viewer* visor(const QString& cual)
{
    // "dj" means the declaration's preview; any other word means the slips' preview. A missing
    // preview throws "sin vista previa".
    if (cual == QLatin1String("dj")) {
        frmLisDJ* v = forms::Form::Existing<frmLisDJ>();
        if (!v) throw Detenido{"sin vista previa"};
        return v->CRViewer91;
    }
    frmLisBolDeposito* v = forms::Form::Existing<frmLisBolDeposito>();
    if (!v) throw Detenido{"sin vista previa"};
    return v->CRViewer91;
}

std::optional<QString> obedecerCabeceras(const QStringList& w)
{
    const QString& c = w[0];
    // Both forms edit the header the same way and differ only in how they save. "cabecera" answers
    // the saved value. "cabecera_ventana" answers whether the window stayed open.
    if (c == QLatin1String("cabecera") || c == QLatin1String("cabecera_ventana")) {
        // cabecera <campo> <valor>: saved with the header's "aceptar" or the window's.
        pulsar(dj().tlb_cabecera, "modificar");
        const QString valor = cambiarCabecera(w.value(1), w.value(2));
        if (c == QLatin1String("cabecera")) {
            pulsar(dj().tlb_cabecera, "aceptar");
            return valor;
        }
        pulsar(dj().toolbar, "aceptar");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return forms::Form::Existing<frmEditarDJ>() ? QStringLiteral("abierto") : QStringLiteral("cerrado");
    }
    if (c == QLatin1String("ver_cabecera")) {
        // Port id, type id, responsible and interest with two decimals, joined by blanks. This is
        // the same order in which cabeceraGuardada builds them from the stored header, so the two
        // strings can be compared whole.
        return QStringList{QString::number(dj().cbo_Puertos->ItemData(dj().cbo_Puertos->ListIndex())),
                           QString::number(dj().cbo_TipoDJ->ItemData(dj().cbo_TipoDJ->ListIndex())),
                           dj().txt_responsable->text(), QString::number(dj().txt_Interes->Value(), 'f', 2)}
            .join(QLatin1Char(' '));
    }
    if (c == QLatin1String("lista")) {
        // Shows the list of declarations. "lista_modificar" and "disco" later act on it as it was
        // read then.
        forms::Form::Instance<frmDDJJ>().Show();
        testsupport::Settle();
        return QString();
    }
    if (c == QLatin1String("lista_modificar") || c == QLatin1String("disco")) {
        // On the list as it was read when it was opened.
        frmDDJJ* l = forms::Form::Existing<frmDDJJ>();
        if (!l) throw Detenido{"sin lista"};
        // The declaration's row is the one holding kNro in column 0.
        testsupport::WindowTest::clickRowHolding(l->grillaDJ, 0, kNro);
        if (c == QLatin1String("lista_modificar")) {
            pulsar(l->tlbMonedas, "modificar");
            return QString();
        }
        const QString carpeta = w.value(1);
        // While "disco" runs, the file dialog is answered with the test's folder joined to the
        // file name the dialog proposes. The export keeps the program's own name but lands where
        // the test looks for DJ*.txt. The hook is removed right after.
        forms::SetCommonDialogHook([carpeta](const forms::CommonDialog& d) -> std::optional<QString> {
            return QDir(carpeta).filePath(QFileInfo(d.FileName).fileName());
        });
        pulsar(l->tlbMonedas, "disco");
        forms::SetCommonDialogHook({});
        return QString();
    }
    if (c == QLatin1String("guia_campo")) {
        // guia_campo planta|localidad|fecha <valor>, saved with the guide header's "aceptar".
        guia().SSTab1->setTab(0);
        testsupport::Settle();
        pulsar(guia().tlb_cabecera, "modificar");
        QString valor = w.value(2);
        if (w.value(1) == QLatin1String("planta")) guia().txt_PlantaProcesadora->setText(valor);
        // "localidad" ignores the given value and answers the id picked by otroItem. "planta"
        // answers the text written, and "fecha" expects an ISO date such as 2006-05-02.
        if (w.value(1) == QLatin1String("localidad")) valor = otroItem(guia().cbo_localidades);
        if (w.value(1) == QLatin1String("fecha")) guia().dtp_FechaG->setValue(QDate::fromString(valor, Qt::ISODate));
        pulsar(guia().tlb_cabecera, "aceptar");
        return valor;
    }
    if (c == QLatin1String("guia_nueva")) {
        // guia_nueva <nro>: a new guide's header filled in, not yet accepted.
        mostrarTab(dj().SSTab1, 2);
        pulsar(dj().tlb_guias, "nuevo");
        pulsar(guia().tlb_cabecera, "nuevo");
        guia().txt_NroGuia->setText(w.value(1));
        for (forms::ComboBox* cbo : {guia().cbo_Puertos, guia().cbo_provincias, guia().cbo_localidades})
            cbo->setListIndex(0);
        guia().txt_PlantaProcesadora->setText(QStringLiteral("PLANTA"));
        return QString();
    }
    if (c == QLatin1String("guia_aceptar")) {
        pulsar(guia().tlb_cabecera, "aceptar");
        return QString();
    }
    if (c == QLatin1String("ver_guia")) {
        // Date in ISO form, plant and locality id, joined by "|". The test splits on "|" and reads
        // the plant at index 1 and the locality at index 2.
        return QStringList{guia().dtp_FechaG->Date().toString(Qt::ISODate), guia().txt_PlantaProcesadora->text(),
                           QString::number(guia().cbo_localidades->ItemData(guia().cbo_localidades->ListIndex()))}
            .join(QLatin1Char('|'));
    }
    if (c == QLatin1String("vista")) {
        // vista dj|boletas: the printed declaration or its slips, in their preview.
        if (w.value(1) == QLatin1String("dj")) {
            // The declaration's preview is given kNro before it is shown. The answer is the
            // preview's page count, and the test counts fewer than one page as a stale preview.
            frmLisDJ& v = forms::Form::Instance<frmLisDJ>();
            v.DJNro(kNro);
            v.MD5Files(QStringLiteral("0123456789ABCDEF0123456789ABCDEF"));
            v.Show();
        } else {
            frmLisBolDeposito& v = forms::Form::Instance<frmLisBolDeposito>();
            v.IdInstrumento(kNro);
            v.Show();
        }
        testsupport::Settle();
        return QString::number(visor(w.value(1))->PageCount());
    }
    if (c == QLatin1String("vista_imprimir") || c == QLatin1String("vista_pdf")) {
        // vista_imprimir|vista_pdf dj|boletas <archivo>: answers whether the file was written.
        report::Viewer* v = visor(w.value(1));
        const QString ruta = w.value(2);
        // The target is removed first, so "escrito" can only mean this click wrote it.
        QFile::remove(ruta);
        if (c == QLatin1String("vista_imprimir")) {
            // The print dialog is answered by turning the printer into a PDF file at the given
            // path and accepting, so printing is observable as a file. "vista_pdf" instead answers
            // the save dialog with the same path.
            report::SetPrintDialogHook([ruta](QPrinter& p) {
                p.setOutputFormat(QPrinter::PdfFormat);
                p.setOutputFileName(ruta);
                return true;
            });
        } else {
            forms::SetCommonDialogHook([ruta](const forms::CommonDialog&) -> std::optional<QString> { return ruta; });
        }
        // The button is picked by key: "imprimir" for printing, "pdf" for saving. A disabled
        // button answers "deshabilitado" without a click.
        QToolButton* b =
            v->tlbVisor
                ->Buttons(c == QLatin1String("vista_imprimir") ? QStringLiteral("imprimir") : QStringLiteral("pdf"))
                .widget();
        if (!b->isEnabled()) return QStringLiteral("deshabilitado");
        QTest::mouseClick(b, Qt::LeftButton);
        testsupport::Settle();
        report::SetPrintDialogHook({});
        forms::SetCommonDialogHook({});
        // "escrito" when the file exists after the click, "nada" otherwise.
        return QFile::exists(ruta) ? QStringLiteral("escrito") : QStringLiteral("nada");
    }
    if (c == QLatin1String("vista_activar")) {
        // Another window first, then the preview brought to the front again.
        forms::Form::Instance<frmDDJJ>().Show();
        testsupport::Settle();
        forms::Form* v = w.value(1) == QLatin1String("dj")
            ? static_cast<forms::Form*>(forms::Form::Existing<frmLisDJ>())
            : forms::Form::Existing<frmLisBolDeposito>();
        if (!v) throw Detenido{"sin vista previa"};
        v->Show();
        testsupport::Settle();
        return QString::number(visor(w.value(1))->PageCount());
    }
    // No header, list or preview command matched, so obedecer goes on to the register commands.
    return std::nullopt;
}

}  // namespace

// Run only as a child of the tests below, which name the folder.
TEST(Instancia, DISABLED_ObedeceOrdenes)
{
    // Set by Instancia's constructor to the test's database folder. An empty value means the test
    // was run on its own, and the assertion stops it.
    const QString folder = qEnvironmentVariable("DJ_INSTANCIA_CARPETA");
    ASSERT_FALSE(folder.isEmpty());
    QStringList mostrados;
    // Every message box is recorded and answered without a clerk. Yes goes to prompts starting
    // "¿Está seguro" or "Al borrar", No to "El Monto Total no coincide", and OK to any other.
    forms::SetMsgBoxHook([&](const QString& prompt, int, const QString&) {
        mostrados << prompt;
        if (prompt.startsWith(QStringLiteral("¿Está seguro")) || prompt.startsWith(QStringLiteral("Al borrar")))
            return int(forms::vbYes);
        if (prompt.startsWith(QStringLiteral("El Monto Total no coincide"))) return int(forms::vbNo);
        return int(forms::vbOK);
    });
    // A fixed today, so dates written by either instance do not depend on the day the test runs.
    text::SetToday(QDate(2006, 5, 15));
    // Each child opens the same file through the program's connection and calls UseWriteAheadLog
    // on it, as the test's own connection does in SetUp.
    de1::conn().Open(General::BuildConnectionString(folder));
    de1::conn().UseWriteAheadLog();
    testsupport::ShowMainWindow();
    // First answer, awaited by Instancia's constructor. Each answer starts with a newline, because
    // respuesta searches for "\n@@".
    std::cout << "\n@@listo" << std::endl;
    for (std::string linea; std::getline(std::cin, linea);) {
        // Words split on blanks with empty parts skipped, so repeated blanks never make empty
        // words.
        const QStringList w = QString::fromStdString(linea).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // An empty line or "fin" ends the loop. Instancia's destructor sends "fin".
        if (w.isEmpty() || w[0] == QLatin1String("fin")) break;
        // Messages are cleared before each command, so an answer carries only the messages that
        // command caused.
        mostrados.clear();
        QString valor;
        try {
            valor = obedecer(w);
        } catch (const Detenido& d) {
            valor = QStringLiteral("!") + QString::fromStdString(d.que);
        }
        // The answer is "@@", the value, a tab and the messages joined by tabs. std::endl flushes
        // it so the waiting parent sees it. With no messages the line ends in a tab, which
        // operator() and recibir drop.
        std::cout << "\n@@" << (valor + QLatin1Char('\t') + mostrados.join(QLatin1Char('\t'))).toStdString()
                  << std::endl;
    }
    forms::SetMsgBoxHook({});
    testsupport::CloseMainWindow();
}

namespace {

// ---------------------------------------------------------------- the test's side

// One instance of the program, driven from the test.
class Instancia {
public:
    explicit Instancia(const QString& carpeta)
    {
        // Starts this same test binary with only the disabled child test enabled, passing the
        // folder through the environment. Its stderr goes to the parent's. The constructor waits
        // for "@@listo" before the test can send commands.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DJ_INSTANCIA_CARPETA"), carpeta);
        m_p.setProcessEnvironment(env);
        m_p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_p.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=Instancia.*")});
        m_p.waitForStarted();
        respuesta();
    }
    ~Instancia()
    {
        // "fin" ends the child's loop. A child still running after 10 seconds is killed, and the
        // last wait collects it.
        m_p.write("fin\n");
        if (!m_p.waitForFinished(10000)) m_p.kill();
        m_p.waitForFinished();
    }

    // What the command returned, and the messages its windows showed.
    struct Respuesta {
        QString valor;
        QStringList mensajes;
    };
    Respuesta operator()(const QString& orden)
    {
        m_p.write((orden + QLatin1Char('\n')).toUtf8());
        // The value is the first field and the messages are the rest. "v\t" gives ["v",""], and
        // the trailing empty field is dropped, so no messages. "v\tm1" gives ["v","m1"], so one
        // message.
        const QStringList r = respuesta().split(QLatin1Char('\t'));
        // A "!" answer is reported as a failed expectation naming the command, but the answer is
        // still returned so the trial goes on.
        EXPECT_FALSE(r.value(0).startsWith(QLatin1Char('!'))) << orden.toStdString() << ": " << r[0].toStdString();
        return {r.value(0), r.mid(1, r.size() - (r.size() > 1 && r.last().isEmpty() ? 2 : 1))};
    }

    // A command whose answer is read later (the other instance may be
    // waiting on the same lock meanwhile).
    void enviar(const QString& orden)
    {
        // Sends without reading the answer, so the test can go on while this child waits, for
        // example on a lock the test holds. recibir reads the answer later.
        m_p.write((orden + QLatin1Char('\n')).toUtf8());
        m_p.waitForBytesWritten();  // on its way now, not when the answer is awaited
    }
    Respuesta recibir()
    {
        // Same split as operator(), but without the "!" check, since the test judges these answers
        // itself.
        const QStringList r = respuesta().split(QLatin1Char('\t'));
        return {r.value(0), r.mid(1, r.size() - (r.size() > 1 && r.last().isEmpty() ? 2 : 1))};
    }

private:
    QString respuesta()
    {
        // At most 600 waits of 100 ms, about a minute. It stops early when the child is no longer
        // running, and then the test fails with "!sin respuesta".
        for (int esperas = 0; esperas < 600; ++esperas) {
            // Takes the text between the first "\n@@" and the newline after it. Output before the
            // marker, such as the test framework's own lines, is skipped. The buffer is cut up to
            // that newline and keeps it, so an answer line always follows a newline.
            const qsizetype fin = m_buffer.indexOf("\n@@");
            if (fin >= 0) {
                const qsizetype eol = m_buffer.indexOf('\n', fin + 3);
                if (eol >= 0) {
                    const QString r = QString::fromUtf8(m_buffer.mid(fin + 3, eol - fin - 3));
                    m_buffer.remove(0, eol);
                    return r;
                }
            }
            if (m_p.state() != QProcess::Running) break;
            m_p.waitForReadyRead(100);
            m_buffer += m_p.readAllStandardOutput();
        }
        ADD_FAILURE() << "the instance did not answer";
        return QStringLiteral("!sin respuesta");
    }

    QProcess m_p;
    QByteArray m_buffer;
};

// DJ_TRIALS, at least 1. When the variable is unset or not a number, the value read is 0, so 1
// trial runs.
int pruebas() { return std::max(1, qEnvironmentVariableIntValue("DJ_TRIALS")); }

// Substring match, so the expected text may be part of a longer prompt.
bool contiene(const QStringList& mensajes, const QString& texto)
{
    for (const QString& m : mensajes)
        if (m.contains(texto)) return true;
    return false;
}

// The counts of the issue's table, per case.
struct Cuenta {
    // Counters of one case. Each test declares its Cuenta before the instances, so the destructor
    // runs after both children have ended.
    int pruebas = 0, totalesViejos = 0, filasAjenas = 0, silenciosas = 0, especiesRepetidas = 0;
    // Prints the counts, then expects the four failure counters to be 0. Because this runs in the
    // destructor, the counts are printed and checked even when an ASSERT ends the test body early.
    ~Cuenta()
    {
        std::printf("%s: %d trials, %d stale totals, %d rows of the other window changed, %d silent saves, "
                    "%d duplicate species\n",
                    ::testing::UnitTest::GetInstance()->current_test_info()->name(), pruebas, totalesViejos,
                    filasAjenas, silenciosas, especiesRepetidas);
        EXPECT_EQ(totalesViejos, 0);
        EXPECT_EQ(filasAjenas, 0);
        EXPECT_EQ(silenciosas, 0);
        EXPECT_EQ(especiesRepetidas, 0);
    }
};

class DosInstancias : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The vessel "123" and the company kCuit are inserted first. The program's connection is
        // then closed and the test opens its own connection, c, to read and reset the file.
        insertVessel(7, QStringLiteral("123"), QStringLiteral("DON JUAN"));
        insertCompany(3, kCuit, QStringLiteral("PEREZ JUAN CARLOS"));
        de1::conn().Close();
        c.Open(General::BuildConnectionString(db.folder()));
        c.UseWriteAheadLog();
    }

    // The declaration of May 2006 at 3 %, with these lines (species n, 10
    // kg at n) and slips (n x 100), a guide G1 without lines when asked;
    // its stored totals as the program would have left them.
    void declaracion(int lineas, int pagos = 0, bool conGuia = false)
    {
        // Each trial empties guides, slips and headers through c, then reopens the program's
        // connection to write the declaration with the shared insert helpers.
        for (const char* t : {"LNV_PES_TB_GUIAS_TRANSPORTE", "LNV_PES_TB_PAGOS_DDJJ7351", "LNV_PES_TB_CAB_DDJJ7351"})
            c.Execute(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        de1::conn().Open(General::BuildConnectionString(db.folder()));
        insertDeclaration(kNro, 2006, 5, QStringLiteral("123"), kCuit, QStringLiteral("N"), 3);
        for (int n = 1; n <= lineas; ++n) insertLine(kNro, n, n, 10, n, 10.0 * n);
        // Slips 1..pagos of 100·n. For pagos = 3 these are 100, 200 and 300, each matching amount
        // and cash.
        for (int n = 1; n <= pagos; ++n)
            exec(QStringLiteral("insert into LNV_PES_TB_PAGOS_DDJJ7351 values ('%1', %2, 2006, 5, %3, 0, 0, %3, "
                                "null, null, 0, null, null, 0)")
                     .arg(kNro)
                     .arg(n)
                     .arg(100.0 * n));
        if (conGuia) insertGuide({.nro = kGuia, .alicuota = 4});
        // The stored totals are written by the program's own routine, so each trial starts with
        // totals that totalesAlDia accepts.
        Renglones::EscribirTotalesDJ(de1::conn(), kNro);
        de1::conn().Close();
    }

    double numero(const QString& sql)
    {
        ado::Recordset rs;
        rs.Open(sql, c);
        // No row or a null value reads as 0, so a sum over no rows is 0.
        return rs.Eof() || rs(0).isNull() ? 0.0 : rs(0).toDouble();
    }
    QString texto(const QString& sql)
    {
        ado::Recordset rs;
        rs.Open(sql, c);
        // No row reads as an empty string. linea and pago use this to tell a deleted row.
        return rs.Eof() ? QString() : text::CStr(rs(0));
    }
    // Equal within half a cent.
    static bool igual(double a, double b) { return std::abs(a - b) < 0.005; }

    // The header's stored totals are what its stored lines, rate, interest and fine give.
    bool totalesAlDia()
    {
        // Sums the stored line totals and recomputes the three totals with CalcularTotalesDJ from
        // the stored rate, interest and fine. Each result is compared with the stored sales,
        // amount and total due.
        const double ventas = numero(
            QStringLiteral("select sum(PDDJ_TOTAL) from LNV_PES_TB_DET_DDJJ7351 where PCDJ_NRO = '%1'").arg(kNro));
        ado::Recordset h;
        h.Open(QStringLiteral("select PCDJ_ALICUOTA, PCDJ_INTERESES, PCDJ_MULTA, PCDJ_MTOVTAS, PCDJ_IMPORTE, "
                              "PCDJ_TOTAL from LNV_PES_TB_CAB_DDJJ7351 where PCDJ_NRO = '%1'")
                   .arg(kNro),
               c);
        // A deleted declaration has no stored totals to be stale, so it passes.
        if (h.Eof()) return true;
        const Renglones::TotalesDJ t =
            Renglones::CalcularTotalesDJ(ventas, h(0).toDouble(), h(1).toDouble(), h(2).toDouble());
        return igual(h(3).toDouble(), t.ventas) && igual(h(4).toDouble(), t.importe)
            && igual(h(5).toDouble(), t.adeudado);
    }
    bool guiaAlDia()
    {
        const QString de = QStringLiteral(" from LNV_PES_TB_GUIAS_DET where PGTR_NRO = '%1'").arg(kGuia);
        // Stored boxes, kg and total must equal the sums of the guide's lines. The stored value
        // must equal rate times total over 100 in cents: rate 4 with line totals 200 and 150 gives
        // 350 and a value of 14.00.
        const double total = numero(QStringLiteral("select sum(PDGT_TOTAL)") + de);
        const QString g = QStringLiteral(" from LNV_PES_TB_GUIAS_TRANSPORTE where PGTR_NRO = '%1'").arg(kGuia);
        return igual(numero(QStringLiteral("select PGTR_CAJONES") + g),
                     numero(QStringLiteral("select sum(PDGT_CAJONES)") + de))
            && igual(numero(QStringLiteral("select PGTR_KGS") + g), numero(QStringLiteral("select sum(PDGT_KGS)") + de))
            && igual(numero(QStringLiteral("select PGTR_TOTAL") + g), total)
            && igual(numero(QStringLiteral("select PGTR_VALOR") + g),
                     text::Round(numero(QStringLiteral("select PGTR_ALICUOTA") + g) * total / 100, 2));
    }
    QString linea(int n)
    {
        // "species kg" of line n, concatenated by SQL. It is empty once the line is gone.
        return texto(QStringLiteral("select PTES_ID || ' ' || PDDJ_KG from LNV_PES_TB_DET_DDJJ7351 where PCDJ_NRO = "
                                    "'%1' and PDDJ_NRO = %2")
                         .arg(kNro)
                         .arg(n));
    }
    QString pago(int n)
    {
        // Amount of slip n as text, empty once the slip is gone.
        return texto(QStringLiteral("select PPDJ_IMPORTE from LNV_PES_TB_PAGOS_DDJJ7351 where PCDJ_NRO = '%1' and "
                                    "PPDJ_NRO = %2")
                         .arg(kNro)
                         .arg(n));
    }

    // The test's database. Its folder is the one both children open.
    testsupport::TempDb db;
    ado::Connection c;  // the test's own look at the file
};

// A line added in one window; the other then saves its header, from the
// header's toolbar or the window's "Aceptar".
TEST_F(DosInstancias, AHeaderSavedAfterTheOtherAddedALineKeepsTheTotalsOfTheStoredLines)
{
    // Counts one trial per way of saving, each checked against the stored lines.
    Cuenta k;
    Instancia a(db.folder()), b(db.folder());
    for (int i = 0; i < pruebas(); ++i) {
        // "cab" saves from the header's toolbar, "ventana" with the window's "aceptar". Both are
        // tried after the same line added by the other instance.
        for (const char* guardar : {"cab", "ventana"}) {
            declaracion(2);
            a("abrir");
            b("abrir");
            // A adds 17 kg at 10 while B still shows the two original lines. B's save must not
            // write totals from those two lines.
            a(QStringLiteral("linea 5 17 10"));
            b(QString::fromLatin1(guardar));
            ++k.pruebas;
            if (!totalesAlDia()) ++k.totalesViejos;
        }
    }
}

// The rate or the interest changed and saved in one window; the other then adds a line.
TEST_F(DosInstancias, ALineAddedAfterTheOtherChangedTheRateTakesTheStoredRate)
{
    Cuenta k;
    Instancia a(db.folder()), b(db.folder());
    for (int i = 0; i < pruebas(); ++i) {
        // Each change is saved by B before A adds a line, so A's window still shows the old rate
        // or interest when it saves.
        for (const char* cambio : {"cab tasa 4", "cab interes 12.5"}) {
            declaracion(2);
            a("abrir");
            b("abrir");
            b(QString::fromLatin1(cambio));
            a(QStringLiteral("linea 5 17 10"));
            ++k.pruebas;
            if (!totalesAlDia()) ++k.totalesViejos;
            // And the window shows what is stored.
            const QStringList shown = a(QStringLiteral("mostrar")).valor.split(QLatin1Char(' '));
            if (!igual(shown.value(1).toDouble(),
                       numero(QStringLiteral("select PCDJ_IMPORTE from LNV_PES_TB_CAB_DDJJ7351"))))
                ++k.totalesViejos;
        }
    }
}

// Line (or slip) 3 deleted and a new one taking number 3 in one window;
// the other then modifies or deletes "its" number 3.
TEST_F(DosInstancias, ANumberTakenAgainIsNotTheRowTheOtherWindowRead)
{
    Cuenta k;
    Instancia a(db.folder()), b(db.folder());
    for (int i = 0; i < pruebas(); ++i) {
        // Lines and slips, each modified and deleted. Every order aims at number 3, which A
        // deletes and then takes again for a new row.
        for (const char* orden : {"linea_mod 3 44", "linea_borrar 3", "pago_mod 3 44", "pago_borrar 3"}) {
            const bool pagos = QString::fromLatin1(orden).startsWith(QLatin1String("pago"));
            // Three lines and three slips, so number 3 exists in both grids.
            declaracion(3, 3);
            a("abrir");
            b("abrir");
            // B shows the tab first, so its grid holds the old number 3 before A changes anything.
            b(QString::fromLatin1(pagos ? "tab 3" : "tab 1"));
            if (pagos) {
                a(QStringLiteral("pago_borrar 3"));
                a(QStringLiteral("pago 7"));
            } else {
                a(QStringLiteral("linea_borrar 3"));
                a(QStringLiteral("linea 6 20 2"));
            }
            // Row 3 as A left it: A's new row. B's command must leave it as it is and show the
            // changed-row message.
            const QString suyo = pagos ? pago(3) : linea(3);
            const Instancia::Respuesta r = b(QString::fromLatin1(orden));
            ++k.pruebas;
            if ((pagos ? pago(3) : linea(3)) != suyo) ++k.filasAjenas;
            if (!contiene(r.mensajes, pagos ? Renglones::kBoletaCambiada : Renglones::kRenglonCambiado))
                ++k.silenciosas;
            if (!totalesAlDia()) ++k.totalesViejos;
        }
    }
}

// A line or slip already deleted in one window, then modified or deleted in the other.
TEST_F(DosInstancias, ARowDeletedInTheOtherWindowIsNeitherSavedNorDeletedSilently)
{
    Cuenta k;
    Instancia a(db.folder()), b(db.folder());
    for (int i = 0; i < pruebas(); ++i) {
        for (const char* orden : {"linea_mod 2 44", "linea_borrar 2", "pago_mod 2 44", "pago_borrar 2"}) {
            const bool pagos = QString::fromLatin1(orden).startsWith(QLatin1String("pago"));
            declaracion(3, 3);
            a("abrir");
            b("abrir");
            b(QString::fromLatin1(pagos ? "tab 3" : "tab 1"));
            // A deletes number 2. B's command on its old row 2 must neither bring the row back nor
            // succeed silently.
            a(QString::fromLatin1(pagos ? "pago_borrar 2" : "linea_borrar 2"));
            const Instancia::Respuesta r = b(QString::fromLatin1(orden));
            ++k.pruebas;
            // Row 2 must still be absent after B's command.
            if (!(pagos ? pago(2) : linea(2)).isEmpty()) ++k.filasAjenas;
            if (!contiene(r.mensajes, pagos ? Renglones::kBoletaCambiada : Renglones::kRenglonCambiado))
                ++k.silenciosas;
            if (!totalesAlDia()) ++k.totalesViejos;
        }
    }
}

TEST_F(DosInstancias, OneSpeciesGetsOneLineAlsoWhenBothWindowsAddIt)
{
    Cuenta k;
    Instancia a(db.folder()), b(db.folder());
    for (int i = 0; i < pruebas(); ++i) {
        // One line on the declaration, so species 6 is new to both windows until A adds it.
        declaracion(1);
        a("abrir");
        b("abrir");
        b(QStringLiteral("tab 1"));
        a(QStringLiteral("linea 6 10 2"));
        // B adds species 6 after A did. Exactly one line of that species may be stored, and B's
        // messages must contain "MERLUZA NEGRA".
        const Instancia::Respuesta r = b(QStringLiteral("linea 6 30 2"));
        ++k.pruebas;
        if (numero(QStringLiteral("select count(*) from LNV_PES_TB_DET_DDJJ7351 where PTES_ID = 6")) != 1)
            ++k.especiesRepetidas;
        if (!contiene(r.mensajes, QStringLiteral("MERLUZA NEGRA"))) ++k.silenciosas;
        if (!totalesAlDia()) ++k.totalesViejos;
    }
}

// Both on guide G1: lines added in one window, the guide's header saved in the other.
TEST_F(DosInstancias, AGuideHeaderSavedAfterTheOtherAddedLinesKeepsTheirTotals)
{
    Cuenta k;
    Instancia a(db.folder()), b(db.folder());
    for (int i = 0; i < pruebas(); ++i) {
        // One line, no slips, and guide G1 with rate 4 and no lines.
        declaracion(1, 0, true);
        for (Instancia* x : {&a, &b}) {
            (*x)("abrir");
            (*x)(QStringLiteral("guia G1"));
        }
        // Line totals 200 and 150, so with rate 4 the guide's stored value should be 14.00.
        a(QStringLiteral("guia_linea 5 3 100 2"));
        a(QStringLiteral("guia_linea 6 4 50 3"));
        // B saves the guide header from a screen that still shows no lines. guiaAlDia then checks
        // the stored header against the stored lines.
        b(QStringLiteral("guia_cab"));
        ++k.pruebas;
        if (!guiaAlDia()) ++k.totalesViejos;
        // The declaration's credit is half the deposit stored.
        b(QStringLiteral("abrir"));
        const QStringList shown = b(QStringLiteral("mostrar")).valor.split(QLatin1Char(' '));
        if (!igual(shown.value(3).toDouble(),
                   text::Round(numero(QStringLiteral("select PGTR_VALOR from LNV_PES_TB_GUIAS_TRANSPORTE")) / 2, 2))
            || igual(shown.value(3).toDouble(), 0))
            ++k.totalesViejos;
    }
}

// The declaration deleted in one window; a line, a slip, a guide, the
// header or the window saved in the other. And a guide deleted in one,
// its line or header saved in the other.
TEST_F(DosInstancias, ASaveUnderADeclarationOrGuideDeletedInTheOtherWindowSaysSo)
{
    Cuenta k;
    Instancia a(db.folder()), b(db.folder());
    for (int i = 0; i < pruebas(); ++i) {
        // Each save is tried after the other instance deleted the declaration. Every one must show
        // kDeclaracionBorrada and leave no lines or slips behind.
        for (const char* orden : {"linea 6 10 2", "cab", "ventana", "pago 5"}) {
            declaracion(1);
            a("abrir");
            b("abrir");
            b(QStringLiteral("dj_borrar"));
            // Without the deletion the case has nothing to show, so the test stops here.
            ASSERT_EQ(numero(QStringLiteral("select count(*) from LNV_PES_TB_CAB_DDJJ7351")), 0);
            const Instancia::Respuesta r = a(QString::fromLatin1(orden));
            ++k.pruebas;
            if (!contiene(r.mensajes, Renglones::kDeclaracionBorrada)) ++k.silenciosas;
            if (numero(QStringLiteral("select count(*) from LNV_PES_TB_DET_DDJJ7351"))
                    + numero(QStringLiteral("select count(*) from LNV_PES_TB_PAGOS_DDJJ7351"))
                > 0)
                ++k.filasAjenas;
            // The clerk can still close the editor.
            if (a(QStringLiteral("salir")).valor != QLatin1String("cerrado")) ++k.silenciosas;
        }
        // A has guide G1 open. B deletes it, then A adds a line or saves the header: kGuiaBorrada
        // must be shown and no guide lines stored.
        for (const char* orden : {"guia_linea 5 3 100 2", "guia_cab"}) {
            declaracion(1, 0, true);
            a("abrir");
            a(QStringLiteral("guia G1"));
            b("abrir");
            b(QStringLiteral("guia_borrar G1"));
            const Instancia::Respuesta r = a(QString::fromLatin1(orden));
            ++k.pruebas;
            if (!contiene(r.mensajes, Renglones::kGuiaBorrada)) ++k.silenciosas;
            if (numero(QStringLiteral("select count(*) from LNV_PES_TB_GUIAS_DET")) > 0) ++k.filasAjenas;
        }
    }
}

TEST_F(DosInstancias, ACompanyDeletedInTheOtherWindowIsNotSavedSilently)
{
    Cuenta k;
    Instancia a(db.folder()), b(db.folder());
    // The CUIT as the text the list and the SQL use.
    const QString cuit = QString::number(kCuitSola);
    for (int i = 0; i < pruebas(); ++i) {
        // The company is reset through both connections each trial: deleted through c, reinserted
        // with the program's connection.
        c.Execute(QStringLiteral("delete from LNV_PES_TB_EMPRESAS where PEMP_CUIT = %1").arg(cuit));
        de1::conn().Open(General::BuildConnectionString(db.folder()));
        insertCompany(4, kCuitSola, QStringLiteral("PESQUERA SOLA S.A."));
        de1::conn().Close();
        // A opens the company's editor, then B deletes the company. A's save must say the company
        // no longer exists and must not write it again.
        a(QStringLiteral("empresa ") + cuit);
        b(QStringLiteral("empresa_borrar ") + cuit);
        const Instancia::Respuesta r = a(QStringLiteral("empresa_aceptar"));
        ++k.pruebas;
        if (!contiene(r.mensajes, QStringLiteral("La empresa ya no existe: fue borrada en otra ventana.")))
            ++k.silenciosas;
        if (numero(QStringLiteral("select count(*) from LNV_PES_TB_EMPRESAS where PEMP_CUIT = %1").arg(cuit)) != 0)
            ++k.filasAjenas;
        // The clerk then closes the editor as usual.
        if (r.valor == QLatin1String("abierto")) a(QStringLiteral("empresa_aceptar"));
    }
}

// What the other window saved shows when a tab is clicked again, each tab
// what it shows: the header its totals, the lines their sum, the guides the
// credit, the slips their sum.
TEST_F(DosInstancias, ATabClickedAgainShowsWhatTheOtherWindowSaved)
{
    Cuenta k;
    Instancia a(db.folder()), b(db.folder());
    for (int i = 0; i < pruebas(); ++i) {
        // The declaration with guide G1. A shows the lines tab before B saves anything.
        declaracion(1, 0, true);
        a("abrir");
        a(QStringLiteral("tab 1"));
        b("abrir");
        // B adds a line, a slip of 40 and a guide line, so every tab of A has something new to
        // show.
        b(QStringLiteral("linea 5 17 10"));
        b(QStringLiteral("pago 40"));
        b(QStringLiteral("guia G1"));
        b(QStringLiteral("guia_linea 5 3 100 2"));
        ado::Recordset h;
        h.Open(QStringLiteral("select PCDJ_MTOVTAS, PCDJ_IMPORTE, PCDJ_TOTAL from LNV_PES_TB_CAB_DDJJ7351"), c);
        // Credit is half the sum of the stored guide values, in cents, and the slips' sum is their
        // stored cash. Both must be non-zero or the comparison would prove nothing.
        const double credito =
            text::Round(numero(QStringLiteral("select sum(PGTR_VALOR) from LNV_PES_TB_GUIAS_TRANSPORTE")) / 2, 2);
        const double boletas = numero(QStringLiteral("select sum(PPDJ_EFECTIVO) from LNV_PES_TB_PAGOS_DDJJ7351"));
        ASSERT_NE(credito, 0);
        ASSERT_NE(boletas, 0);
        // Index of the value "mostrar" answers, and what is stored.
        const std::vector<std::pair<int, double>> cabecera = {
            {0, h(0).toDouble()}, {1, h(1).toDouble()}, {2, h(2).toDouble()}};
        // Per tab, the indexes of "mostrar" that tab must refresh: tab 0 the three header totals,
        // tab 1 index 5 against stored sales, tab 2 index 3 against the credit, tab 3 index 4
        // against the slips.
        const std::vector<std::pair<int, double>> porTab[] = {
            cabecera, {{5, h(0).toDouble()}}, {{3, credito}}, {{4, boletas}}};
        for (int tab : {0, 1, 2, 3}) {
            // Each tab is clicked again with mostrarTab, so even tab 1, which is already shown, is
            // selected anew.
            a(QStringLiteral("tab %1").arg(tab));
            const QStringList shown = a(QStringLiteral("mostrar")).valor.split(QLatin1Char(' '));
            ++k.pruebas;
            for (const auto& [i, guardado] : porTab[tab])
                if (!igual(shown.value(i).toDouble(), guardado)) ++k.totalesViejos;
        }
    }
}

// A guide deleted, or changed, in one window; the other then deletes it
// from the guides it read before. A guide already gone gets the documented
// refusal; a changed one is told apart and stays as stored.
TEST_F(DosInstancias, DeletingAGuideTheOtherWindowDeletedOrChangedSaysWhy)
{
    Instancia a(db.folder()), b(db.folder());
    // The two confirmations every deletion shows, both answered yes by the child's hook.
    const QStringList preguntas = {
        QStringLiteral("¿Está seguro que desea borrar la guía de tránsito seleccionada?"),
        QStringLiteral("Al borrar la guía, se borrará el detalle de la misma ¿Desea eliminarla de todos modos?")};
    for (int i = 0; i < pruebas(); ++i) {
        for (const bool borrada : {true, false}) {
            SCOPED_TRACE(borrada ? "deleted" : "changed");
            declaracion(1, 0, true);
            a("abrir");
            // A shows the guides tab before B changes anything, so A deletes from the grid as it
            // was read then.
            a(QStringLiteral("tab 2"));
            b("abrir");
            if (borrada) {
                b(QStringLiteral("guia_borrar G1"));
            } else {
                b(QStringLiteral("guia G1"));
                b(QStringLiteral("guia_linea 5 3 100 2"));
            }
            const Instancia::Respuesta r = a(QStringLiteral("guia_borrar_leida G1"));
            // The messages must be exactly the two confirmations and then the refusal for a
            // deleted guide or kGuiaCambiada for a changed one.
            EXPECT_EQ(r.mensajes,
                      preguntas
                          + QStringList{borrada ? QStringLiteral("No se puede borrar la guía seleccionada")
                                                : Renglones::kGuiaCambiada});
            // A deleted guide stays gone. A changed one keeps its header and the one line B added.
            EXPECT_EQ(numero(QStringLiteral("select count(*) from LNV_PES_TB_GUIAS_TRANSPORTE")), borrada ? 0 : 1);
            EXPECT_EQ(numero(QStringLiteral("select count(*) from LNV_PES_TB_GUIAS_DET")), borrada ? 0 : 1);
        }
    }
}

// ---------------------------------------------------------------- headers, list actions, previews

// What the header and preview cases count: a change of the first window
// lost, a save that wrote nothing without saying why, an editor or file
// showing what is no longer stored, a form of a deleted declaration written.
struct CuentaCabeceras {
    // Counters of the header, list and preview cases, checked in the destructor like Cuenta's.
    int pruebas = 0, perdidos = 0, silenciosas = 0, viejos = 0, impresos = 0;
    // Prints the five counts, then expects every counter but the trial count to be 0.
    ~CuentaCabeceras()
    {
        std::printf("%s: %d trials, %d changes lost, %d silent refusals or overwrites, %d stale screens or records, "
                    "%d forms of deleted declarations written\n",
                    ::testing::UnitTest::GetInstance()->current_test_info()->name(), pruebas, perdidos, silenciosas,
                    viejos, impresos);
        EXPECT_EQ(perdidos, 0);
        EXPECT_EQ(silenciosas, 0);
        EXPECT_EQ(viejos, 0);
        EXPECT_EQ(impresos, 0);
    }
};

class DosInstanciasCabeceras : public DosInstancias {
protected:
    QString cabecera(const QString& columnas)
    {
        // One or more columns of declaration kNro's stored header, the first as text.
        return texto(
            QStringLiteral("select %1 from LNV_PES_TB_CAB_DDJJ7351 where PCDJ_NRO = '%2'").arg(columnas, kNro));
    }
    // What the editor shows as "ver_cabecera" answers it, from the stored header.
    QString cabeceraGuardada()
    {
        // The stored header in the order and form "ver_cabecera" answers: port id, type id,
        // responsible, interest with two decimals.
        return QStringList{
            cabecera(QStringLiteral("PPTO_ID")), cabecera(QStringLiteral("PTDJ_ID")),
            cabecera(QStringLiteral("PCDJ_RESP")),
            QString::number(numero(QStringLiteral("select PCDJ_INTERESES from LNV_PES_TB_CAB_DDJJ7351")), 'f', 2)}
            .join(QLatin1Char(' '));
    }
    QString guia(const QString& columna)
    {
        // One column of guide G1's stored header, as text.
        return texto(
            QStringLiteral("select %1 from LNV_PES_TB_GUIAS_TRANSPORTE where PGTR_NRO = '%2'").arg(columna, kGuia));
    }
    // Folder for exported and printed files, emptied by the export case before each trial.
    QTemporaryDir carpeta;
};

// Both editors on one declaration: one saves the port, type or responsible
// person, the other (its screen still showing the old header) the interest;
// in both orders.
TEST_F(DosInstanciasCabeceras, AHeaderSavedInOneEditorIsNotWrittenOverByTheOther)
{
    CuentaCabeceras k;
    Instancia a(db.folder()), b(db.folder());
    for (int i = 0; i < pruebas(); ++i) {
        for (const char* campo : {"puerto", "tipo", "resp"}) {
            // Each field is tried in both orders, so either instance is the one saving first.
            for (bool aPrimero : {true, false}) {
                Instancia& primero = aPrimero ? a : b;
                Instancia& segundo = aPrimero ? b : a;
                declaracion(1);
                primero("abrir");
                segundo("abrir");
                // Stored column of the field the first editor changes.
                const QString columna = QLatin1String(campo) == QLatin1String("puerto") ? QStringLiteral("PPTO_ID")
                    : QLatin1String(campo) == QLatin1String("tipo")                     ? QStringLiteral("PTDJ_ID")
                                                                                        : QStringLiteral("PCDJ_RESP");
                // The first editor's save answers the id it chose or the text "OTRO". That is what
                // the column must hold at the end.
                const QString suyo = primero(QStringLiteral("cabecera %1 OTRO").arg(QLatin1String(campo))).valor;
                const QString interes = cabecera(QStringLiteral("PCDJ_INTERESES"));
                // The second editor, still showing the old header, saves only the interest. Its
                // save must be refused with kDeclaracionCambiada, leave the interest unchanged and
                // show the stored header.
                const Instancia::Respuesta r = segundo(QStringLiteral("cabecera interes 7.5"));
                ++k.pruebas;
                if (cabecera(columna) != suyo) ++k.perdidos;
                if (cabecera(QStringLiteral("PCDJ_INTERESES")) != interes) ++k.silenciosas;
                if (!contiene(r.mensajes, Renglones::kDeclaracionCambiada)) ++k.silenciosas;
                if (segundo(QStringLiteral("ver_cabecera")).valor != cabeceraGuardada()) ++k.viejos;
                // Shown as stored, the second editor's next save goes through.
                segundo(QStringLiteral("cabecera interes 7.5"));
                if (numero(QStringLiteral("select PCDJ_INTERESES from LNV_PES_TB_CAB_DDJJ7351")) != 7.5
                    || cabecera(columna) != suyo)
                    ++k.perdidos;
                if (!totalesAlDia()) ++k.viejos;
            }
        }
    }
}

// One editor saves a header field; the other changed nothing and closes
// with the window's "Aceptar".
TEST_F(DosInstanciasCabeceras, TheWindowsAceptarWithNothingChangedDoesNotWriteOverTheOther)
{
    CuentaCabeceras k;
    Instancia a(db.folder()), b(db.folder());
    for (int i = 0; i < pruebas(); ++i) {
        declaracion(1);
        a("abrir");
        b("abrir");
        // A stores interest 9.25. B then presses the window's "aceptar" without having changed
        // anything.
        a(QStringLiteral("cabecera interes 9.25"));
        const Instancia::Respuesta r = b(QStringLiteral("ventana"));
        ++k.pruebas;
        if (numero(QStringLiteral("select PCDJ_INTERESES from LNV_PES_TB_CAB_DDJJ7351")) != 9.25) ++k.perdidos;
        // B must show kDeclaracionCambiada and stay open, not close as if saved.
        if (!contiene(r.mensajes, Renglones::kDeclaracionCambiada) || r.valor != QLatin1String("abierto"))
            ++k.silenciosas;
        if (b(QStringLiteral("ver_cabecera")).valor != cabeceraGuardada()) ++k.viejos;
        // B leaves with "salir" so the next trial starts with its editor closed.
        b(QStringLiteral("salir"));
    }
}

// One saves the port; the other then presses "modificar" on a list it
// opened before and saves.
TEST_F(DosInstanciasCabeceras, ModificarFromAListOpenedBeforeShowsAndKeepsTheStoredHeader)
{
    CuentaCabeceras k;
    Instancia a(db.folder()), b(db.folder());
    for (int i = 0; i < pruebas(); ++i) {
        declaracion(1);
        // A's list is read before B stores another port, so "lista_modificar" acts on an old row.
        a("lista");
        b("abrir");
        const QString puerto = b(QStringLiteral("cabecera puerto OTRO")).valor;
        a(QStringLiteral("lista_modificar"));
        ++k.pruebas;
        if (a(QStringLiteral("ver_cabecera")).valor != cabeceraGuardada()) ++k.viejos;
        const Instancia::Respuesta r = a(QStringLiteral("ventana"));
        // A's editor must show the stored header, and its "aceptar" must close it without putting
        // the old port back.
        if (cabecera(QStringLiteral("PPTO_ID")) != puerto) ++k.perdidos;
        if (r.valor != QLatin1String("cerrado")) ++k.silenciosas;
    }
}

// One guide open in both guide editors: one changes the plant or the
// locality, the other the date.
TEST_F(DosInstanciasCabeceras, AGuideHeaderSavedInOneGuideEditorIsNotWrittenOverByTheOther)
{
    CuentaCabeceras k;
    Instancia a(db.folder()), b(db.folder());
    for (int i = 0; i < pruebas(); ++i) {
        for (const char* campo : {"planta", "localidad"}) {
            declaracion(1, 0, true);
            for (Instancia* x : {&a, &b}) {
                (*x)("abrir");
                (*x)(QStringLiteral("guia G1"));
            }
            // Stored column of the field A changes on the guide.
            const QString columna = QLatin1String(campo) == QLatin1String("planta")
                ? QStringLiteral("PGTR_PLANTAPROCESADORA")
                : QStringLiteral("GLOC_ID");
            const QString suyo = a(QStringLiteral("guia_campo %1 OTRA").arg(QLatin1String(campo))).valor;
            const QString fecha = guia(QStringLiteral("PGTR_FECHA"));
            // B, still showing the old guide header, saves only the date. Its save must be refused
            // with kCabeceraGuiaCambiada and must leave the stored date unchanged.
            const Instancia::Respuesta r = b(QStringLiteral("guia_campo fecha 2006-05-02"));
            ++k.pruebas;
            if (guia(columna) != suyo) ++k.perdidos;
            if (guia(QStringLiteral("PGTR_FECHA")) != fecha) ++k.silenciosas;
            if (!contiene(r.mensajes, Renglones::kCabeceraGuiaCambiada)) ++k.silenciosas;
            // B's screen must show A's value: the plant at index 1 or the locality id at index 2
            // of "ver_guia".
            const QStringList visto = b(QStringLiteral("ver_guia")).valor.split(QLatin1Char('|'));
            if (QLatin1String(campo) == QLatin1String("planta") ? visto.value(1) != suyo : visto.value(2) != suyo)
                ++k.viejos;
            if (!guiaAlDia()) ++k.viejos;
        }
    }
}

// The list was opened before the other window saved a line and the
// interest; "disco" then writes the declaration's file.
TEST_F(DosInstanciasCabeceras, TheExportsHeaderRecordIsTheStoredHeader)
{
    CuentaCabeceras k;
    Instancia a(db.folder()), b(db.folder());
    // Reads 16 characters from a zero-based offset as a whole number of cents.
    const auto centavos = [](const QString& registro, int desde) { return registro.mid(desde, 16).toLongLong(); };
    for (int i = 0; i < pruebas(); ++i) {
        declaracion(1);
        // A's list is read before B saves the line and interest 12.34, so the export is started
        // from an old row.
        a("lista");
        b("abrir");
        b(QStringLiteral("linea 5 17 10"));
        b(QStringLiteral("cabecera interes 12.34"));
        // The folder is emptied, so the only DJ*.txt is the one this trial's export writes.
        for (const QString& f : QDir(carpeta.path()).entryList(QDir::Files)) QFile::remove(carpeta.filePath(f));
        const Instancia::Respuesta r = a(QStringLiteral("disco ") + carpeta.path());
        ++k.pruebas;
        const QStringList dj = QDir(carpeta.path()).entryList({QStringLiteral("DJ*.txt")}, QDir::Files);
        QFile archivo(carpeta.filePath(dj.value(0)));
        // A missing or unreadable file counts as stale, and the trial goes no further.
        if (dj.size() != 1 || !archivo.open(QIODevice::ReadOnly)) {
            ++k.viejos;
            continue;
        }
        const QString registro = QString::fromLatin1(archivo.readLine()).trimmed();
        // Number (23), port (5), vessel (50), then sales, rate (4), amount, interest, fine, total due.
        const auto guardado = [&](const char* col) {
            // A stored header amount in whole cents.
            return std::llround(
                100 * numero(QStringLiteral("select %1 from LNV_PES_TB_CAB_DDJJ7351").arg(QLatin1String(col))));
        };
        // Offsets follow the widths above: 23+5+50 puts sales at 78, rate 4 wide after sales' 16
        // puts the amount at 98, then interest at 114, fine at 130 and total due at 146. The
        // stored interest must be 1234 cents, B's 12.34.
        if (centavos(registro, 78) != guardado("PCDJ_MTOVTAS") || centavos(registro, 98) != guardado("PCDJ_IMPORTE")
            || centavos(registro, 114) != guardado("PCDJ_INTERESES")
            || centavos(registro, 146) != guardado("PCDJ_TOTAL") || guardado("PCDJ_INTERESES") != 1234)
            ++k.viejos;
        if (!contiene(r.mensajes, QStringLiteral("La exportación se ha realizado con éxito"))) ++k.silenciosas;
    }
}

// The printed declaration (or its slips) in one window's preview; the
// other deletes the declaration (and its slips); the first prints, saves
// the PDF, and brings the preview to the front again.
TEST_F(DosInstanciasCabeceras, APreviewOfADeletedDeclarationWritesNothingAndSaysSo)
{
    CuentaCabeceras k;
    Instancia a(db.folder()), b(db.folder());
    for (int i = 0; i < pruebas(); ++i) {
        for (const char* cual : {"dj", "boletas"}) {
            const bool boletas = QLatin1String(cual) == QLatin1String("boletas");
            // The slips case writes one slip, so its preview has something to show.
            declaracion(1, boletas ? 1 : 0);
            // B's preview opens while the declaration still exists and must have at least one
            // page.
            if (b(QStringLiteral("vista %1").arg(QLatin1String(cual))).valor.toInt() < 1) ++k.viejos;
            // A deletes the slip first, so dj_borrar meets a declaration without slips.
            if (boletas) {
                a("abrir");
                a(QStringLiteral("pago_borrar 1"));
                a("salir");
            }
            a(QStringLiteral("dj_borrar"));
            ASSERT_EQ(numero(QStringLiteral("select count(*) from LNV_PES_TB_CAB_DDJJ7351")), 0);
            // Both ways of writing from the preview must write no file and show
            // kDeclaracionBorrada.
            for (const char* orden : {"vista_imprimir", "vista_pdf"}) {
                const Instancia::Respuesta r =
                    b(QStringLiteral("%1 %2 %3")
                          .arg(QLatin1String(orden), QLatin1String(cual), carpeta.filePath(QStringLiteral("f.pdf"))));
                ++k.pruebas;
                if (r.valor == QLatin1String("escrito")) ++k.impresos;
                if (!contiene(r.mensajes, Renglones::kDeclaracionBorrada)) ++k.silenciosas;
            }
            // Brought to the front again, the preview must show 0 pages and say the declaration
            // was deleted.
            const Instancia::Respuesta r = b(QStringLiteral("vista_activar %1").arg(QLatin1String(cual)));
            if (r.valor != QLatin1String("0")) ++k.viejos;
            if (!contiene(r.mensajes, Renglones::kDeclaracionBorrada)) ++k.silenciosas;
        }
    }
}

// ---------------------------------------------------------------- the registers

// The counts of the registers' rows of the issue's table, per case.
struct CuentaRegistros {
    // Counters of the register cases. Silent overwrites and silent saves are printed as one figure
    // but checked separately.
    int pruebas = 0, perdidos = 0, sobrescritos = 0, silenciosos = 0, enganosos = 0, viejos = 0;
    // Prints the counts, then expects every counter but the trial count to be 0.
    ~CuentaRegistros()
    {
        std::printf("%s: %d trials, %d changes lost, %d silent overwrites, %d misleading messages, %d editors "
                    "showing an old row\n",
                    ::testing::UnitTest::GetInstance()->current_test_info()->name(), pruebas, perdidos,
                    sobrescritos + silenciosos, enganosos, viejos);
        EXPECT_EQ(perdidos, 0);
        EXPECT_EQ(sobrescritos, 0);
        EXPECT_EQ(silenciosos, 0);
        EXPECT_EQ(enganosos, 0);
        EXPECT_EQ(viejos, 0);
    }
};

// One register row, the field each instance changes and how both are stored.
struct FilaRegistro {
    // Kind as the register commands name it.
    const char* tipo;
    const char* clave;  // the list's key text, "-" for its first row
    const char* campoA;
    const char* valorA;
    const char* campoB;
    const char* valorB;
    const char* guardadoA;  // select of A's field as stored
    const char* guardadoB;
    // The exact message B must show when its save is refused.
    const char* cambiada;
    const char* reponer;  // the row as it starts each trial
};

// One row per register kind. Each "reponer" restores the values the trial starts from. The price
// row exists only because RegistrosDosInstancias::SetUp inserts it.
const FilaRegistro kFilasRegistro[] = {
    {"empresa", "20123456786", "txt_RSocial", "PEREZ HERMANOS", "txt_DomicilioFiscal", "MITRE 5",
     "select PEMP_RSOCIAL from LNV_PES_TB_EMPRESAS where PEMP_CUIT = 20123456786",
     "select PEMP_DOM_FISCAL from LNV_PES_TB_EMPRESAS where PEMP_CUIT = 20123456786",
     "La empresa fue modificada en otra ventana. Se muestran los datos guardados.",
     "update LNV_PES_TB_EMPRESAS set PEMP_RSOCIAL = 'PEREZ JUAN CARLOS', PEMP_DOM_FISCAL = 'RIVADAVIA 100'"},
    {"embarcacion", "123", "txt_nombre", "DON PEDRO", "txt_Eslora", "21.5",
     "select PBAR_NOMBRE from LNV_PES_TB_EMBARCACIONES where PBAR_MATRICULA = '123'",
     "select PBAR_ESLORA from LNV_PES_TB_EMBARCACIONES where PBAR_MATRICULA = '123'",
     "La embarcación fue modificada en otra ventana. Se muestran los datos guardados.",
     "update LNV_PES_TB_EMBARCACIONES set PBAR_NOMBRE = 'DON JUAN', PBAR_ESLORA = 0"},
    {"precio", "-", "txtDisposicion", "DISP 99/06", "txt_precio", "7.25",
     "select PPRE_DISPOSICION from LNV_PES_TB_PRECIOS_LEY7351", "select PPRE_VALOR from LNV_PES_TB_PRECIOS_LEY7351",
     "El valor banquina fue modificado en otra ventana. Se muestran los datos guardados.",
     "update LNV_PES_TB_PRECIOS_LEY7351 set PPRE_DISPOSICION = 'DISP 1/06', PPRE_VALOR = 1.5"},
};

class RegistrosDosInstancias : public DosInstancias {
protected:
    void SetUp() override
    {
        DosInstancias::SetUp();
        // One dock price for species 1, so the price list has a first row for "-".
        c.Execute(QStringLiteral("insert into LNV_PES_TB_PRECIOS_LEY7351 (PTES_ID, PPRE_VALOR, PPRE_FVIGENCIA, "
                                 "PPRE_DISPOSICION) values (1, 1.5, '2006-04-01', 'DISP 1/06')"));
    }
    // A number as stored, with a point.
    QString guardado(const char* sql)
    {
        // "<borrada>" when the row is gone. Numbers print through QString::number, so stored 21.5
        // reads "21.5" and 0 reads "0", matching the value texts in kFilasRegistro.
        ado::Recordset rs;
        rs.Open(QString::fromUtf8(sql), c);
        if (rs.Eof()) return QStringLiteral("<borrada>");
        return rs(0).isNumber() ? QString::number(rs(0).toDouble()) : text::CStr(rs(0));
    }
};

// One company (vessel, dock price) open in both editors: A changes one
// field and saves, then B, whose screen still shows the old row, another.
TEST_F(RegistrosDosInstancias, ARegisterRowSavedInOneEditorIsNotOverwrittenFromTheOther)
{
    CuentaRegistros k;
    Instancia a(db.folder()), b(db.folder());
    for (int i = 0; i < pruebas(); ++i) {
        for (const FilaRegistro& f : kFilasRegistro) {
            c.Execute(QString::fromUtf8(f.reponer));
            // B's field as stored before either save. B's refused save must leave it so.
            const QString antesB = guardado(f.guardadoB);
            const QString abrir =
                QStringLiteral("reg_modificar %1 %2").arg(QLatin1String(f.tipo), QLatin1String(f.clave));
            // Both editors open the same row before either saves.
            a(abrir);
            b(abrir);
            a(QStringLiteral("reg_poner %1 %2").arg(QLatin1String(f.campoA), QString::fromUtf8(f.valorA)));
            a(QStringLiteral("reg_aceptar"));
            b(QStringLiteral("reg_poner %1 %2").arg(QLatin1String(f.campoB), QString::fromUtf8(f.valorB)));
            const Instancia::Respuesta r = b(QStringLiteral("reg_aceptar"));
            ++k.pruebas;
            // A's value must survive B's save.
            if (guardado(f.guardadoA) != QString::fromUtf8(f.valorA)) ++k.perdidos;
            if (guardado(f.guardadoB) != antesB) ++k.sobrescritos;
            // B must stay open and show its kind's changed-row message.
            if (!contiene(r.mensajes, QString::fromUtf8(f.cambiada)) || r.valor != QLatin1String("abierto"))
                ++k.silenciosos;
            // Any message other than exactly that one counts as misleading.
            if (r.mensajes.size() > 1 || (r.mensajes.size() == 1 && r.mensajes[0] != QString::fromUtf8(f.cambiada)))
                ++k.enganosos;
            // B shows the stored row: A's change, not its own.
            if (r.valor == QLatin1String("abierto")
                && (b(QStringLiteral("reg_ver %1").arg(QLatin1String(f.campoA))).valor != QString::fromUtf8(f.valorA)
                    || b(QStringLiteral("reg_ver %1").arg(QLatin1String(f.campoB))).valor != antesB))
                ++k.viejos;
            // Both instances unload their windows, so the next row starts with fresh lists.
            a(QStringLiteral("reg_cerrar"));
            b(QStringLiteral("reg_cerrar"));
        }
    }
}

// B's list was opened before A saved the row; B's "modificar" then opens
// the stored row, and B's save without a change keeps A's.
TEST_F(RegistrosDosInstancias, AListOpenedBeforeTheOtherSavedOpensTheStoredRow)
{
    CuentaRegistros k;
    Instancia a(db.folder()), b(db.folder());
    for (int i = 0; i < pruebas(); ++i) {
        for (const FilaRegistro& f : kFilasRegistro) {
            c.Execute(QString::fromUtf8(f.reponer));
            const QString abrir =
                QStringLiteral("reg_modificar %1 %2").arg(QLatin1String(f.tipo), QLatin1String(f.clave));
            // B's list is read before A saves, so B's later "modificar" starts from an old list
            // row.
            b(QStringLiteral("reg_lista %1").arg(QLatin1String(f.tipo)));
            a(abrir);
            a(QStringLiteral("reg_poner %1 %2").arg(QLatin1String(f.campoA), QString::fromUtf8(f.valorA)));
            a(QStringLiteral("reg_aceptar"));
            b(abrir);
            ++k.pruebas;
            // B's editor must show A's value, read from the file and not from the list.
            if (b(QStringLiteral("reg_ver %1").arg(QLatin1String(f.campoA))).valor != QString::fromUtf8(f.valorA))
                ++k.viejos;
            const Instancia::Respuesta r = b(QStringLiteral("reg_aceptar"));
            if (guardado(f.guardadoA) != QString::fromUtf8(f.valorA)) ++k.perdidos;
            // Saving without a change must show no message and keep A's value.
            if (!r.mensajes.isEmpty()) ++k.enganosos;
            a(QStringLiteral("reg_cerrar"));
            b(QStringLiteral("reg_cerrar"));
        }
    }
}

// Both windows type the same new guide number; the second "aceptar" meets
// the first's guide only in the database.
TEST_F(DosInstanciasCabeceras, AGuideNumberTakenByTheOtherWindowIsNamedAsTaken)
{
    CuentaCabeceras k;
    Instancia a(db.folder()), b(db.folder());
    for (int i = 0; i < pruebas(); ++i) {
        declaracion(1);
        a("abrir");
        b("abrir");
        // Both editors type guide number G9 before either saves, so neither sees the other's guide
        // on screen.
        a(QStringLiteral("guia_nueva G9"));
        b(QStringLiteral("guia_nueva G9"));
        b(QStringLiteral("guia_aceptar"));
        const Instancia::Respuesta r = a(QStringLiteral("guia_aceptar"));
        ++k.pruebas;
        // The second save must show exactly the number-taken message, and only one guide may be
        // stored.
        if (r.mensajes != QStringList{QStringLiteral("Ya existe una Guía de tránsito con el número ingresado")})
            ++k.silenciosas;
        if (numero(QStringLiteral("select count(*) from LNV_PES_TB_GUIAS_TRANSPORTE")) != 1) ++k.perdidos;
    }
}

// Two new companies with one CUIT saved at once: both checks find it free
// (the test holds the write lock until both wait for it), the database
// refuses the second, whose clerk reads that the CUIT is taken.
TEST_F(RegistrosDosInstancias, TwoNewCompaniesWithOneCuitAtOnceNameTheCuitTaken)
{
    CuentaRegistros k;
    // A CUIT no other row uses. It is deleted through c at the start of each trial.
    const QString cuit = QStringLiteral("30712345671");
    Instancia a(db.folder()), b(db.folder());
    for (int i = 0; i < pruebas(); ++i) {
        c.Execute(QStringLiteral("delete from LNV_PES_TB_EMPRESAS where PEMP_CUIT = ") + cuit);
        a(QStringLiteral("reg_nueva 11 ") + cuit);
        b(QStringLiteral("reg_nueva 12 ") + cuit);
        // The test's open transaction through c holds the file while both saves are sent, so both
        // children reach their check before either can write.
        c.BeginTrans();
        a.enviar(QStringLiteral("reg_aceptar"));
        b.enviar(QStringLiteral("reg_aceptar"));
        // Time for both children to reach the lock; rollback then releases it and writes nothing.
        QThread::msleep(1500);
        c.RollbackTrans();
        const Instancia::Respuesta ra = a.recibir(), rb = b.recibir();
        ++k.pruebas;
        // The instance whose editor closed is the one that stored its company.
        const bool ganoA = ra.valor == QLatin1String("cerrado");
        const Instancia::Respuesta& segunda = ganoA ? rb : ra;
        const QString ganador = ganoA ? QStringLiteral("11") : QStringLiteral("12");
        // The ids stored under the CUIT, joined by group_concat, must be exactly the winner's:
        // "11" when A won, "12" when B did.
        if (guardado(("select group_concat(PEMP_ID) from LNV_PES_TB_EMPRESAS where PEMP_CUIT = " + cuit.toStdString())
                         .c_str())
            != ganador)
            ++k.perdidos;
        // The winner must close without any message.
        if ((ganoA ? ra : rb).valor != QLatin1String("cerrado") || !(ganoA ? ra : rb).mensajes.isEmpty())
            ++k.silenciosos;
        // The other must stay open and show only the CUIT-taken message.
        if (segunda.valor != QLatin1String("abierto")) ++k.silenciosos;
        if (segunda.mensajes != QStringList{QStringLiteral("Ya existe una empresa con ese CUIT")}) ++k.enganosos;
        a(QStringLiteral("reg_cerrar"));
        b(QStringLiteral("reg_cerrar"));
    }
}

}  // namespace
