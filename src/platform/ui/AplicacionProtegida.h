#pragma once
// The program's application object. Every event of every window passes
// through its dispatch, which keeps any error a handler lets out from
// reaching the event loop (that would end the program and lose what the
// user has typed): the error is shown in the message dialog and the program
// goes on. It also puts Qt's own texts (file dialog, standard buttons,
// context menus) into Spanish.
#include <QApplication>

namespace vkt::ui {

class AplicacionProtegida : public QApplication {
public:
    AplicacionProtegida(int& argc, char** argv);
    bool notify(QObject* receptor, QEvent* evento) override;
};

// Installs Qt's Spanish translations ("qtbase_es") from the folder of Qt's
// translations; false when they cannot be read (Qt's texts stay in English).
bool CargarTraduccionesQt();

// Shows an error that escaped a handler: "Error en proceso" and its text.
void MostrarErrorNoTratado(const QString& Texto);

}  // namespace vkt::ui
