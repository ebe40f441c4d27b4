#pragma once
// The dialog that offers a newly released version of the program: update now,
// read the news of the release on the web, or decline this version for good.
#include <QDialog>
#include <QObject>
#include <QString>

class QLabel;
class QPushButton;

namespace vkt {

// The text of a version number (major * 1000 + minor * 100 + revision):
// "15.0.12" for 15012, "15.1" for 15100 (the revision only when not 0).
QString TextoVersion(int Version);

// The window, "Nueva actualización disponible".
class TVentanaActualizacion : public QDialog {
    Q_OBJECT
public:
    explicit TVentanaActualizacion(QWidget* parent = nullptr);
    QLabel* Imagen;
    QPushButton* BotonActualizar;
    QPushButton* BotonComprobar;
    QPushButton* BotonRecordar;
    QLabel* LabelPrograma;
    QLabel* LabelVersionActual;
    QLabel* LabelVersionDisponible;
};

// The wrapper the version check runs: set NumeroP and Version, call Execute,
// read Salida (1 update now; 99 otherwise).
class TFormularioActualizacion : public QObject {
    Q_OBJECT
public:
    explicit TFormularioActualizacion(QObject* owner = nullptr) : QObject(owner) {}
    int NumeroP = 0;
    int Version = 0;
    int Salida = 99;
    QString Programa;
    // Shows the window modally; always false (the outcome is Salida). Declining
    // with "No" to the question stores "NOACT" + Version = "*" in the
    // application's settings file.
    bool Execute();
    // The news page of the release for NumeroP on the brand's web site.
    QString DireccionNovedades() const;
};

}  // namespace vkt
