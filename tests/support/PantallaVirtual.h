#pragma once
// The matching cases of this test executable run again in a child on a
// display and a session bus of its own (xvfb-run, dbus-run-session), with
// Qt's accessibility bridge on: where a screen reader can meet the windows.

#include <QString>

namespace testsupport {

struct HijoEnPantalla {
    bool terminado = false;  // within the time allowed
    bool normal = false;     // not crashed
    int codigo = -1;
    QString salida;  // what it printed, both channels
};

// `marca` is the environment variable set to 1 that tells the child where
// it runs. Adds a failure when xvfb-run or dbus-run-session is missing.
HijoEnPantalla CorrerEnPantallaVirtual(const char* marca, const QString& filtro);

// The child's verdict: it finished normally, with every case run passed
// and none skipped. Lines beginning with `eco` are printed for the log.
void ExpectHijoAprobado(const HijoEnPantalla& h, const QString& eco);

}  // namespace testsupport
