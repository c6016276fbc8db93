// What Orca itself says to a clerk who works the editors with the keyboard:
// every field by its label and value when it takes the focus, every combo's
// new item, every change of a date, every toolbar button by its caption.
#include "platform/forms/ComboBox.h"
#include "platform/forms/DatePicker.h"
#include "platform/forms/Toolbar.h"
#include "registers/frmEditarEmpresa.h"
#include "registers/frmEmpresas.h"
#include "support/MainWindowTest.h"
#include "support/Orca.h"
#include "support/Support.h"
#include "ui/MDIPrincipal.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using testsupport::Orca;

class OrcaOye : public testsupport::MainWindowTest {
protected:
    OrcaOye() : MainWindowTest(true) {}

    // Tab from stop to stop once round the window, printing what Orca says.
    void recorrer(Orca& orca, const char* editor)
    {
        QWidget* inicio = QApplication::focusWidget();
        QWidget* w = inicio;
        for (int i = 0; i < 60; ++i) {
            orca.tecla(w, Qt::Key_Tab);
            const QDeadlineTimer fin(5000);
            while (QApplication::focusWidget() == w && !fin.hasExpired()) testsupport::Settle(1);
            w = QApplication::focusWidget();
            if (!w) break;
            const QString dicho = orca.oir({w->accessibleName()});
            std::printf("ORCA: %s: %s [%s] -> %s\n", editor, qPrintable(w->objectName()),
                        qPrintable(w->accessibleName()), qPrintable(dicho));
            if (w == inicio) break;
        }
    }
};

TEST_F(OrcaOye, TheEditorsUnderOrca) { testsupport::ExpectPassesUnderOrca(QStringLiteral("OrcaOye.Orca_*")); }

TEST_F(OrcaOye, Orca_Empresa)
{
    SKIP_UNLESS_UNDER_ORCA();
    Orca orca;
    if (!orca.fallo().isEmpty()) GTEST_SKIP() << orca.fallo().toStdString();
    click(openFromMenu<frmEmpresas>(main->op_empresas).tlbMonedas, QStringLiteral("modificar"));
    frmEditarEmpresa& ed = window<frmEditarEmpresa>();
    std::printf("ORCA: abierto: %s\n", qPrintable(orca.oir({QStringLiteral("zzzz")})));
    recorrer(orca, "empresa");
    (void)ed;
}

}  // namespace
