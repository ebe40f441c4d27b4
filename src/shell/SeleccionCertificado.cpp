/*
 * Lets the user pick the workstation's certificate and saves the choice. The first showing reads
 * the saved values into the widgets, then fills the list of installed certificates, which uses the
 * serial number just read to find the row to select. The type box decides which of the two groups
 * is visible and which branch saves. Saving checks the choice, writes it to the configuration and
 * copies it to the application object and the caller's name string. Both are held by reference, so
 * they must outlive the window.
 */
#include "shell/SeleccionCertificado.h"


#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <memory>

#include "data/Configuracion.h"
#include "platform/db/DataSet.h"
#include "data/Textos.h"
#include "platform/os/Rutas.h"
#include "platform/ui/Avisos.h"
#include "shell/Puesto.h"

namespace vkt {

namespace {

// Reading and saving both build their keys with this prefix, so a saved choice is found again.
QString prefijo(const TAplicacion& a) { return PrefijoUsuario(a); }

}  // namespace

// ---------------------------------------------------------------------------
// Window

TVentanaPuestoCertificado::TVentanaPuestoCertificado(TAplicacion& Aplicacion, QString& NomCertificado,
                                                     QWidget* padre)
    : QDialog(padre), app_(Aplicacion), nomCertificado_(NomCertificado) {
    setWindowTitle(QStringLiteral("Seleccion de certificado"));
    auto* raiz = new QVBoxLayout(this);
    auto* arriba = new QHBoxLayout;
    TipoCertificado = new QComboBox(this);
    // The position of each item is the value stored as TIPOCERTIFICADO: 0 blank, 1 installed, 2
    // file. Reordering the items would change the meaning of choices already saved.
    TipoCertificado->addItems({QString(), QStringLiteral("Instalado en el equipo"), QStringLiteral("Exportado en un fichero")});
    arriba->addWidget(new QLabel(QStringLiteral("Tipo de Certificado"), this));
    arriba->addWidget(TipoCertificado);
    raiz->addLayout(arriba);

    GrupoInstalados = new QGroupBox(QStringLiteral("Certificados instalados"), this);
    auto* gi = new QGridLayout(GrupoInstalados);
    Seleccion = new QComboBox(GrupoInstalados);
    EtiEmitido = new QLabel(GrupoInstalados);
    EtiDesde = new QLabel(GrupoInstalados);
    EtiHasta = new QLabel(GrupoInstalados);
    gi->addWidget(new QLabel(QStringLiteral("Selección"), GrupoInstalados), 0, 0);
    gi->addWidget(Seleccion, 0, 1);
    gi->addWidget(new QLabel(QStringLiteral("EMITIDO POR: "), GrupoInstalados), 1, 0);
    gi->addWidget(EtiEmitido, 1, 1);
    gi->addWidget(new QLabel(QStringLiteral("FECHA EMISIÓN:"), GrupoInstalados), 2, 0);
    gi->addWidget(EtiDesde, 2, 1);
    gi->addWidget(new QLabel(QStringLiteral("FECHA EXPIRACIÓN:"), GrupoInstalados), 3, 0);
    gi->addWidget(EtiHasta, 3, 1);
    raiz->addWidget(GrupoInstalados);

    GrupoFichero = new QGroupBox(QStringLiteral("Datos fichero certificado"), this);
    auto* gf = new QGridLayout(GrupoFichero);
    FicheroCertificado = new QLineEdit(GrupoFichero);
    FicheroCertificado->setMaxLength(200);
    BotonBuscarCertificado = new QPushButton(QStringLiteral("..."), GrupoFichero);
    PasswordCertificado = new QLineEdit(GrupoFichero);
    PasswordCertificado->setMaxLength(100);
    PasswordCertificado->setEchoMode(QLineEdit::Password);
    gf->addWidget(new QLabel(QStringLiteral("Fichero"), GrupoFichero), 0, 0);
    gf->addWidget(FicheroCertificado, 0, 1);
    gf->addWidget(BotonBuscarCertificado, 0, 2);
    gf->addWidget(new QLabel(QStringLiteral("Contraseña"), GrupoFichero), 1, 0);
    gf->addWidget(PasswordCertificado, 1, 1);
    raiz->addWidget(GrupoFichero);

    BotonGrabar = new QPushButton(QStringLiteral("Grabar datos"), this);
    // Keeps QDialog from taking this button as the default one, so Enter in a field does not save;
    // a click or F1 does.
    BotonGrabar->setAutoDefault(false);
    raiz->addWidget(BotonGrabar, 0, Qt::AlignRight);
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);

    EtiEmitido->clear();
    EtiDesde->clear();
    EtiHasta->clear();
    // QComboBox emits activated only when the user chooses, not on setCurrentIndex, so code that
    // sets a row has to call the handler itself.
    QObject::connect(TipoCertificado, &QComboBox::activated, this, [this] { TipoCertificadoSalidaconCambio(); });
    QObject::connect(Seleccion, &QComboBox::activated, this, [this] { SeleccionSalidaconCambio(); });
    QObject::connect(BotonBuscarCertificado, &QPushButton::clicked, this, [this] { BotonBuscarCertificadoClick(); });
    QObject::connect(BotonGrabar, &QPushButton::clicked, this, [this] { Barra1Funcion(1); });
    QObject::connect(f1, &QShortcut::activated, this, [this] { Barra1Funcion(1); });
    ElegirFichero = [this] {
        return QFileDialog::getOpenFileName(this, QString(), QString(),
                                            QStringLiteral("Ficheros certificados (*.PFX *.P12 *.pfx *.p12)"));
    };
}

void TVentanaPuestoCertificado::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!primerPaso_) FormActivate();
}

// Runs once per window: the flag is set before loading, so showing the window again keeps what the
// user has typed.
void TVentanaPuestoCertificado::FormActivate() {
    if (primerPaso_) return;
    primerPaso_ = true;
    const QString pre = prefijo(app_);
    int tipo = 0;
    for (const QString& l : LeerListaConfiguracionAplicacion(QStringLiteral("CONFIG"), "@" + pre, QString())) {
        const QString clave = l.section(u'=', 0, 0), valor = l.section(u'=', 1, 1);
        if (clave == pre + "TIPOCERTIFICADO") tipo = ValorEntero(valor);
        else if (clave == pre + "NUMSERIECERTIFICADO") NumSerieAux = valor;
        else if (clave == pre + "FILECERTIFICADO") FicheroCertificado->setText(valor);
        else if (clave == pre + "PASSWORDCERTIFICADO") PasswordCertificado->setText(LeerClavePuesto(valor));
    }
    // A stored type outside 0 to 2 counts as blank, and blank then becomes 1 below. A stored 7
    // gives 0 and then 1, so the window opens on the installed certificates.
    TipoCertificado->setCurrentIndex(tipo >= 0 && tipo <= 2 ? tipo : 0);
    // Must follow the loop above, which sets the NumSerieAux that the list is matched against.
    CargarCertificados();
    if (TipoCertificado->currentIndex() == 0) TipoCertificado->setCurrentIndex(1);
    TipoCertificadoSalidaconCambio();
}

// Row 0 of the box is blank, so Certificados[i] sits in row i + 1: a serial number matching at i =
// 2 selects row 3. With no match the blank row stays selected, and if two entries share the serial
// number the last one wins.
void TVentanaPuestoCertificado::CargarCertificados() {
    Seleccion->clear();
    Seleccion->addItem(QString());
    Certificados = CertificadosInstalados(app_);
    int elegido = 0;
    for (size_t i = 0; i < Certificados.size(); ++i) {
        Seleccion->addItem(Certificados[i].Nombre);
        if (!NumSerieAux.isEmpty() && NumSerieAux == Certificados[i].NumSerie) elegido = static_cast<int>(i) + 1;
    }
    Seleccion->setCurrentIndex(elegido);
    // Fills the labels for the row set by code; a saved certificate that has expired therefore
    // gives its warning as soon as the window opens.
    SeleccionSalidaconCambio();
}

// Clears the labels and the colour first, so the blank row shows no data from the former
// certificate. That row returns before NumSerieAux is touched; saving does not use the old value,
// because it requires a row of 1 or more.
void TVentanaPuestoCertificado::SeleccionSalidaconCambio() {
    EtiEmitido->clear();
    EtiDesde->clear();
    EtiHasta->clear();
    EtiHasta->setStyleSheet(QStringLiteral("color: #000080"));  // clNavy
    const int s = Seleccion->currentIndex();
    if (s < 1 || s > static_cast<int>(Certificados.size())) return;
    const RCertificado& c = Certificados[static_cast<size_t>(s - 1)];
    EtiEmitido->setText(c.Emisor);
    EtiDesde->setText(c.FecDesde);
    EtiHasta->setText(c.FecHasta);
    NumSerieAux = c.NumSerie;
    // Expiry only warns and turns the date red. The serial number is already taken, so the
    // certificate can still be saved.
    if (CertificadoCaducado(c, QDate::currentDate())) {
        ui::Avisos().Aviso(QStringLiteral("El certificado seleccionado esta caducado"), QString());
        EtiHasta->setStyleSheet(QStringLiteral("color: #FF0000"));  // clRed
    }
}

// Type 0 hides both groups.
void TVentanaPuestoCertificado::TipoCertificadoSalidaconCambio() {
    const int t = TipoCertificado->currentIndex();
    GrupoInstalados->setVisible(t == 1);
    GrupoFichero->setVisible(t == 2);
}

void TVentanaPuestoCertificado::BotonBuscarCertificadoClick() {
    // A cancelled dialog and an unset ElegirFichero both give an empty string, which leaves the
    // path already in the field as it was.
    const QString f = ElegirFichero ? ElegirFichero() : QString();
    if (!f.isEmpty()) {
        FicheroCertificado->setText(f);
        PasswordCertificado->setFocus();
    } else {
        FicheroCertificado->setFocus();
    }
}

void TVentanaPuestoCertificado::Barra1Funcion(int Funcion) {
    if (Funcion != 1) return;
    focusNextChild();
    const int tipo = TipoCertificado->currentIndex();
    const int s = Seleccion->currentIndex();
    // The upper bound protects the Certificados[s - 1] access further down.
    const bool instalado = tipo == 1 && s >= 1 && s <= static_cast<int>(Certificados.size());
    const QString fichero = FicheroCertificado->text(), clave = PasswordCertificado->text();
    // A file counts as chosen only with both path and password. If neither kind of choice is
    // complete, nothing is written, the application's type becomes 0 and the window closes.
    const bool enFichero = tipo == 2 && !fichero.isEmpty() && !clave.isEmpty();
    if (enFichero) {
        // A file that its password does not open would only fail when signing.
        RCertificado c;
        QString error;
        QString real = fichero;
        try {
            // A path starting with a slash is opened as it is; others are translated first. Only
            // the reading uses the translated path: the one saved is the text of the field.
            if (!fichero.startsWith(u'/')) real = os::RutaReal(fichero);
        } catch (const std::exception& e) {
            ui::Avisos().Aviso(QStringLiteral("No se puede abrir el fichero del certificado"), QString::fromUtf8(e.what()));
            return;
        }
        // The certificate read into c is not used further; opening it is the test. Returning here
        // leaves the application and the configuration unchanged and the window open.
        if (!LeerCertificadoPKCS12(real, clave, c, &error)) {
            ui::Avisos().Aviso(QStringLiteral("No se puede abrir el fichero del certificado"), error);
            return;
        }
    }
    const QString pre = prefijo(app_);
    // The parameter clave is the key name and hides the outer clave, which is the password.
    auto grabar = [&](const char* clave, const QString& valor) {
        const QString k = pre + QString::fromLatin1(clave);
        GrabarValoresConfiguracionAplicacion(QStringLiteral("CONFIG"), {k}, {valor}, false);
    };
    // The type stays 0 until the writes of the chosen branch have succeeded, so a database error
    // leaves no certificate active in the application.
    app_.TipoCertificado = 0;
    try {
        if (instalado) {
            const RCertificado& c = Certificados[static_cast<size_t>(s - 1)];
            nomCertificado_ = c.Nombre;
            grabar("TIPOCERTIFICADO", QStringLiteral("1"));
            grabar("NOMCERTIFICADO", c.Nombre);
            grabar("NUMSERIECERTIFICADO", NumSerieAux);
            app_.TipoCertificado = 1;
            app_.NumSerieFicheroCertificado = NumSerieAux;
        } else if (enFichero) {
            nomCertificado_ = fichero;
            grabar("TIPOCERTIFICADO", QStringLiteral("2"));
            grabar("FILECERTIFICADO", fichero);
            // FormActivate reads this value back with LeerClavePuesto, so the two functions must
            // remain a matching pair.
            grabar("PASSWORDCERTIFICADO", GuardarClavePuesto(clave));
            app_.TipoCertificado = 2;
            // This field holds a serial number for type 1 and a path for type 2, so
            // TipoCertificado tells how to read it.
            app_.NumSerieFicheroCertificado = fichero;
            app_.PassWordCertificado = clave;
        }
    } catch (const db::ErrorBD& e) {
        app_.TipoCertificado = 0;
        ui::Avisos().Aviso(QStringLiteral("No se ha podido grabar el certificado"), e.Mensaje());
        return;
    }
    close();
}

}  // namespace vkt
