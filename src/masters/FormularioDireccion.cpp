/*
 * Edits a postal address in a modal window and composes the default text of one.
 * TFormularioDireccion::Execute loads its Direccion into the memo of a TVentanaDireccion, waits
 * for the window to close and reads the memo back. ComponerDireccion is independent of the window:
 * it only joins the parts it is given into lines.
 */
#include "masters/FormularioDireccion.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QScreen>
#include <QStringList>
#include <memory>

#include "app/Aplicacion.h"
#include "controls/Memoria.h"
#include "platform/ui/FilasVentana.h"

namespace vkt {

namespace {
const char* const kTitulo = "Datos dirección";
}

TVentanaDireccion::TVentanaDireccion(QWidget* padre) : QDialog(padre) {
    setWindowTitle(QString::fromUtf8(kTitulo));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(433, 320);
    GrupoDireccion = new QGroupBox(this);
    GrupoDireccion->setObjectName(QStringLiteral("GrupoDireccion"));
    GrupoDireccion->setFixedHeight(302);
    QFont negrita = GrupoDireccion->font();
    negrita.setBold(true);
    GrupoDireccion->setFont(negrita);
    Direccion = new TMemoria(GrupoDireccion);
    Direccion->setObjectName(QStringLiteral("Direccion"));
    Direccion->MaxLineas = 10;
    Direccion->MaxLongitud = 60;
    QFont courier(QStringLiteral("Liberation Mono"));
    courier.setPixelSize(13);
    // Set explicitly even though a new font is not bold: an attribute left unset would be
    // inherited from the group box, whose font is bold.
    courier.setBold(false);
    Direccion->setFont(courier);
    Direccion->setFixedHeight(278);
    ApilarFilas(GrupoDireccion, {{16, {Direccion}, 8, 8}});
    ApilarFilas(this, {{8, {GrupoDireccion}, 8, 5}});
    // Key preview: Esc closes from the memo too.
    Direccion->installEventFilter(this);
    installEventFilter(this);
    if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
}

bool TVentanaDireccion::FormKeyDown(int Key) {
    if (Key != 27) return false;
    close();
    return true;
}

// Receives the events of both the memo and the window, as the constructor installs it on the two.
// A handled Esc stops here; everything else follows the normal path.
bool TVentanaDireccion::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape &&
        FormKeyDown(27))
        return true;
    return QDialog::eventFilter(objeto, evento);
}

bool TFormularioDireccion::Execute() {
    auto v = std::make_unique<TVentanaDireccion>();
    if (TAplicacion* app = ObtenerAplicacion()) app->PintarCampos(v.get());
    v->Direccion->SetText(Direccion);
    if (!Titulo.trimmed().isEmpty()) v->setWindowTitle(Titulo);
    int resultado = QDialog::Rejected;
    try {
        resultado = v->exec();
    } catch (...) {
        // The window is destroyed as the exception leaves, so what was typed has to be saved
        // before rethrowing.
        Direccion = v->Direccion->Text();
        throw;
    }
    Direccion = v->Direccion->Text();
    return resultado == QDialog::Accepted;
}

QString ComponerDireccion(const QString& Domicilio, int CodigoPostal, const QString& Poblacion,
                          const QString& Provincia) {
    QStringList lineas;
    const auto anadir = [&lineas](const QString& s) {
        if (!s.trimmed().isEmpty()) lineas << s.trimmed();
    };
    anadir(Domicilio);
    // 8001 with "Barcelona" gives "08001 Barcelona". With a blank town the trailing blank is
    // trimmed by anadir, leaving "08001".
    anadir(CodigoPostal != 0 ? QStringLiteral("%1 %2").arg(CodigoPostal, 5, 10, QLatin1Char('0')).arg(Poblacion.trimmed())
                             : Poblacion);
    anadir(Provincia);
    return lineas.join(QLatin1Char('\n'));
}

}  // namespace vkt
