// The window kit: error trapping, lost focus behind a message box, changed
// characters, the date picker and the masked edit.
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/forms/DatePicker.h"
#include "platform/forms/Form.h"
#include "platform/forms/KeyPress.h"
#include "platform/forms/LostFocus.h"
#include "platform/forms/MaskedEdit.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Trap.h"
#include "support/ErrorNumber.h"
#include "support/Support.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

using testsupport::MsgBoxRecorder;

// Atrapar runs the step and catches the runtime error. It shows one box whose prompt is the number
// followed by its text, titled with the application title, and returns false. The code after the
// call still runs, as the after flag shows. A step that throws nothing returns true and adds no
// box, so the count stays at one.
TEST(Trap, ShowsTheDocumentedMessageAndTheHandlerGoesOn)
{
    MsgBoxRecorder boxes;
    bool after = false;
    const bool ok = forms::Atrapar([] { throw platform::RuntimeError(platform::ErrInvalidPropertyValue); });
    after = true;
    EXPECT_FALSE(ok);
    EXPECT_TRUE(after);
    ASSERT_EQ(boxes.messages().size(), 1u);
    EXPECT_EQ(boxes.messages()[0].prompt, QStringLiteral("Error 380: El valor de la propiedad no es válido"));
    EXPECT_EQ(boxes.messages()[0].title, forms::AppTitle());
    EXPECT_TRUE(forms::Atrapar([] {}));
    EXPECT_EQ(boxes.messages().size(), 1u);
}

// A window's own words for one error number; every other number keeps the
// general message, and an ignored step shows nothing at all.
TEST(Trap, OneNumberGetsTheWindowsOwnHandlingAndIgnoredStepsShowNothing)
{
    MsgBoxRecorder boxes;
    int propios = 0;
    const auto propio = [&] { ++propios; };
    // When the error matches the number given, the window's own handler runs in place of the box.
    // The result is still false, because the step failed.
    EXPECT_FALSE(forms::Atrapar([] { throw platform::RuntimeError(platform::ErrDuplicateKey); },
                                platform::ErrDuplicateKey, propio));
    EXPECT_EQ(propios, 1);
    EXPECT_TRUE(boxes.messages().empty());
    // A different number falls back to the general message, which opens with its own number. The
    // window's handler is left uncalled, so propios stays at 1.
    EXPECT_FALSE(
        forms::Atrapar([] { throw platform::RuntimeError(platform::ErrOverflow); }, platform::ErrDuplicateKey, propio));
    EXPECT_EQ(propios, 1);
    ASSERT_EQ(boxes.messages().size(), 1u);
    EXPECT_TRUE(boxes.messages()[0].prompt.startsWith(QStringLiteral("Error 6: ")));
    EXPECT_TRUE(forms::Atrapar([] {}, platform::ErrDuplicateKey, propio));

    // Ignorar reports a failure only through its result. The box count is still one after both
    // calls.
    EXPECT_FALSE(forms::Ignorar([] { throw platform::RuntimeError(platform::ErrOverflow); }));
    EXPECT_TRUE(forms::Ignorar([] {}));
    EXPECT_EQ(boxes.messages().size(), 1u);
}

// The steps of one action that meet the same damaged file tell the clerk
// once; the next action tells again. Any other failure is told each time.
TEST(Trap, ADamagedFileIsToldOncePerAction)
{
    MsgBoxRecorder boxes;
    const ado::AdoError danada(ado::adErrGeneric, QStringLiteral("La base de datos está dañada."), QString(),
                               ado::Causa::Danada);
    // One action is three steps that each throw the same damaged-file error, then one overflow.
    // The expected prompts hold the damaged file once and the overflow once, two in all.
    const auto accion = [&] {
        for (int paso = 0; paso < 3; ++paso) EXPECT_FALSE(forms::Atrapar([&] { throw danada; }));
        EXPECT_FALSE(forms::Atrapar([] { throw platform::RuntimeError(platform::ErrOverflow); }));
    };
    accion();
    EXPECT_EQ(boxes.prompts(),
              (QStringList{QStringLiteral("Error -2147467259: La base de datos está dañada."),
                           QStringLiteral("Error 6: Desbordamiento")}));
    // The pending events are settled between the two runs. The second run again yields two
    // prompts, so the once-only rule covers a single action and not the whole test.
    testsupport::Settle();
    boxes.clear();
    accion();
    EXPECT_EQ(boxes.prompts().size(), 2);
}

// Each test gets a new database in its own temporary folder, with one table whose v column refuses
// null.
class TransactionTrap : public ::testing::Test {
protected:
    void SetUp() override
    {
        conn.Create(dir.filePath(QStringLiteral("t.mdb")), QStringLiteral("clave"));
        conn.Execute(QStringLiteral("create table t (id integer primary key, v text not null)"));
    }
    // Counts the stored rows through the same connection, so a test can tell whether the action's
    // writes were kept or undone.
    long rows()
    {
        ado::Recordset rs;
        rs.Open(QStringLiteral("select count(*) from t"), conn);
        return long(rs.Fields(0).Value().integer());
    }
    QTemporaryDir dir;
    ado::Connection conn;
};

TEST_F(TransactionTrap, AFailingStatementUndoesTheWholeAction)
{
    MsgBoxRecorder boxes;
    // The second insert repeats key 1 and fails. The first insert is undone with it, the
    // transaction is closed and exactly one box is shown.
    EXPECT_FALSE(forms::AtraparEnTransaccion(conn, [&] {
        conn.Execute(QStringLiteral("insert into t values (1, 'a')"));
        conn.Execute(QStringLiteral("insert into t values (1, 'b')"));  // duplicate key
    }));
    EXPECT_EQ(rows(), 0);
    EXPECT_FALSE(conn.InTransaction());
    ASSERT_EQ(boxes.messages().size(), 1u);
    EXPECT_TRUE(boxes.messages()[0].prompt.startsWith(QStringLiteral("Error -2147467259: ")));

    // With distinct keys both inserts are kept, and no transaction is left open.
    EXPECT_TRUE(forms::AtraparEnTransaccion(conn, [&] {
        conn.Execute(QStringLiteral("insert into t values (1, 'a')"));
        conn.Execute(QStringLiteral("insert into t values (2, 'b')"));
    }));
    EXPECT_EQ(rows(), 2);
    EXPECT_FALSE(conn.InTransaction());
}

TEST_F(TransactionTrap, TransactionsDoNotNest)
{
    // A second BeginTrans inside an open one throws instead of nesting. The single rollback then
    // leaves no transaction open.
    conn.BeginTrans();
    EXPECT_EQ(errorNumber([&] { conn.BeginTrans(); }), -2147467259);
    conn.RollbackTrans();
    EXPECT_FALSE(conn.InTransaction());
}

// A window with two text boxes; the first counts its focus losses.
class TwoBoxes : public QMainWindow {
public:
    TwoBoxes()
    {
        auto* w = new QWidget(this);
        auto* l = new QVBoxLayout(w);
        first = new QLineEdit(w);
        second = new QLineEdit(w);
        l->addWidget(first);
        l->addWidget(second);
        setCentralWidget(w);
        // lost counts each time the first box loses its focus.
        forms::OnLostFocus(first, [this] { ++lost; });
    }
    QLineEdit* first;
    QLineEdit* second;
    int lost = 0;
};

TEST(LostFocus, RunsWhenCodeMovesTheFocusBehindAMessageBox)
{
    TwoBoxes win;
    win.show();
    QApplication::setActiveWindow(&win);
    win.first->setFocus();
    testsupport::Settle();
    ASSERT_TRUE(win.first->hasFocus());

    // A message box takes the activation: that is no loss of focus.
    QWidget box;
    box.show();
    // Activating another top-level window takes the activation away without a focus loss inside
    // the window, so lost stays 0.
    QApplication::setActiveWindow(&box);
    testsupport::Settle();
    EXPECT_EQ(win.lost, 0);

    // The window's code moves the focus while the box is up; the loss
    // counts once the window has the activation back.
    win.second->setFocus();
    box.hide();
    QApplication::setActiveWindow(&win);
    testsupport::Settle();
    EXPECT_TRUE(win.second->hasFocus());
    EXPECT_EQ(win.lost, 1);

    // And the user's own move counts as well, once.
    win.first->setFocus();
    testsupport::Settle();
    // The focus goes back to first and then moves to second with Tab, giving one more loss: two in
    // all.
    win.second->setFocus(Qt::TabFocusReason);
    testsupport::Settle();
    EXPECT_EQ(win.lost, 2);
}

class Previewing : public forms::Form {
public:
    Previewing()
    {
        auto* l = new QVBoxLayout(this);
        edit = new QLineEdit(this);
        l->addWidget(edit);
        // With KeyPreview set, Form_KeyPress sees each character before the edit does.
        KeyPreview = true;
    }
    QLineEdit* edit;

protected:
    // '*' becomes 8, which the edit takes as a Backspace that erases the character before it.
    // Every other character goes through Mayuscula. For example, "ab*c" gives A, B, an erase, then
    // C, so the edit shows "AC".
    void Form_KeyPress(int& k) override
    {
        if (k == '*')
            k = 8;  // as a Backspace
        else
            forms::Mayuscula(k);
    }
};

TEST(KeyPress, ChangedCharactersReachTheControlChanged)
{
    struct Case {
        QString typed;
        QString shown;
    };
    // "peña" to "PEÑA" shows the accented letter raised as well. "12,5" shows digits and the comma
    // pass unchanged.
    const Case cases[] = {
        {QStringLiteral("abc"), QStringLiteral("ABC")},
        {QStringLiteral("peña"), QStringLiteral("PEÑA")},
        {QStringLiteral("ab*c"), QStringLiteral("AC")},
        {QStringLiteral("12,5"), QStringLiteral("12,5")},
    };
    QMainWindow main;
    auto* form = new Previewing;
    main.setCentralWidget(form);
    form->Load();
    main.show();
    QApplication::setActiveWindow(&main);
    for (const Case& c : cases) {
        form->edit->clear();
        form->edit->setFocus();
        testsupport::Settle();
        testsupport::Type(form->edit, c.typed);
        EXPECT_EQ(form->edit->text(), c.shown) << c.typed.toStdString();
    }
    // A control's own handler sees the character after the preview.
    forms::OnKeyPress(form->edit, [](int& k) {
        if (k == 'X') k = 0;
    });
    form->edit->clear();
    testsupport::Type(form->edit, QStringLiteral("axb"));
    EXPECT_EQ(form->edit->text(), QStringLiteral("AB"));
}

TEST(DatePicker, HoldsADateOrNoneWithinItsBounds)
{
    forms::DatePicker dtp;
    int changes = 0;
    QObject::connect(&dtp, &forms::DatePicker::Change, [&] { ++changes; });
    // Lowering the bound moves the shown date under it and fires Change. The counter is reset so
    // it counts only the changes that follow.
    dtp.setMaxDate(QDate(2024, 6, 30));
    changes = 0;  // the date shown moved down to the bound
    dtp.setValue(QDate(2024, 3, 1));
    EXPECT_TRUE(dtp.HasValue());
    EXPECT_EQ(dtp.Value(), ado::Variant(QDate(2024, 3, 1)));
    EXPECT_EQ(dtp.dateEdit()->text(), QStringLiteral("01/03/2024"));
    EXPECT_EQ(changes, 1);

    // A date past the bound raises error 380, and the date held stays the same.
    EXPECT_EQ(errorNumber([&] { dtp.setValue(QDate(2024, 7, 1)); }), 380);
    EXPECT_EQ(dtp.Date(), QDate(2024, 3, 1));

    // With the check box on, a Null value clears the date, disables the date edit and fires Change
    // a second time.
    dtp.setCheckBox(true);
    dtp.setValue(ado::Variant::Null());
    EXPECT_FALSE(dtp.HasValue());
    EXPECT_TRUE(dtp.Value().isNull());
    EXPECT_FALSE(dtp.dateEdit()->isEnabled());
    EXPECT_EQ(changes, 2);

    // Focus given to a picker without a date lands where the user can give one.
    dtp.show();
    // Without a date, the focus goes to the check box.
    dtp.setFocus();
    EXPECT_EQ(dtp.focusWidget(), dtp.checkBoxWidget());

    // Ticking the box again restores the last date held, 1 March 2024, and fires Change. After
    // that the focus goes to the date edit.
    dtp.checkBoxWidget()->click();  // the user gives it a date again
    EXPECT_EQ(dtp.Value(), ado::Variant(QDate(2024, 3, 1)));
    EXPECT_EQ(changes, 3);
    dtp.setFocus();
    EXPECT_EQ(dtp.focusWidget(), dtp.dateEdit());
}

TEST(MaskedEdit, ClipTextIsTheTypedDigitsOnly)
{
    forms::MaskedEdit msk;
    // Each '#' place takes one digit. The '-' separators are fixed, and '_' shows in the empty
    // places.
    msk.setMask(QStringLiteral("###-######-#"));
    msk.setPromptChar(QChar('_'));
    msk.show();
    msk.setFocus();
    EXPECT_EQ(msk.ClipText(), QString());

    msk.setCursorPosition(0);
    // The 'a' is refused at a digit place. 1, 2 and 3 fill the first group, then 4 lands past the
    // '-', so Text keeps the prompt characters and ClipText holds only the four digits.
    testsupport::Type(&msk, QStringLiteral("12a34"));
    EXPECT_EQ(msk.ClipText(), QStringLiteral("1234"));
    EXPECT_EQ(msk.Text(), QStringLiteral("123-4_____-_"));

    msk.setText(QStringLiteral("901-234567-8"));
    EXPECT_EQ(msk.ClipText(), QStringLiteral("9012345678"));
    EXPECT_EQ(msk.Text(), QStringLiteral("901-234567-8"));
    // Digits given without separators are laid into the mask's places, giving the same Text as the
    // separated form.
    msk.setText(QStringLiteral("9012345678"));
    EXPECT_EQ(msk.Text(), QStringLiteral("901-234567-8"));
    msk.setText(QString());
    EXPECT_EQ(msk.ClipText(), QString());

    msk.setText(QStringLiteral("901-234567-8"));
    // Position 4 is just past the first '-', so six characters select "234567".
    msk.setSelStart(4);
    msk.setSelLength(6);
    EXPECT_EQ(msk.SelStart(), 4);
    EXPECT_EQ(msk.SelLength(), 6);
    EXPECT_EQ(msk.selectedText(), QStringLiteral("234567"));
}

}  // namespace
