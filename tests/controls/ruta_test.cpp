// The path field: the length warning, the folder chooser and the exit events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QPushButton>
#include <QLineEdit>
#include <QFileSystemModel>

#include "comun/AvisosPrueba.h"
#include "comun/Entorno.h"
#include "controls/Entrada.h"
#include "controls/Ruta.h"
#include "platform/os/Rutas.h"
#include <QFileInfo>
#include <QLabel>
#include <QToolButton>
#include "platform/ui/Avisos.h"

using namespace vkt;

namespace {

class Ruta : public testing::Test {
protected:
    void SetUp() override {
        avisos.Respuesta = false;
        campo = new TRuta(&ventana);
        otro = new QLineEdit(&ventana);
        otro->move(0, 60);
        ventana.resize(400, 120);
        ventana.show();
        ventana.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
        campo->OnTexto = [this](QObject*) { ++textos; };
        campo->OnSalidaconCambio = [this](QObject*) { ++cambios; };
    }
    void TearDown() override { TFormularioRuta::Sustituto = nullptr; TFormularioRuta::AlMostrar = nullptr; }
    test::EnServicio<test::AvisosEnLista> avisos;
    QWidget ventana;
    TRuta* campo = nullptr;
    QLineEdit* otro = nullptr;
    int textos = 0, cambios = 0;
};

TEST_F(Ruta, ValorYAvisoDeLongitud) {
    struct Caso {
        int longitud;
        QString valor, queda;
        bool aviso;
    };
    for (const Caso& c : {Caso{10, "/tmp/abc", "/tmp/abc", false}, Caso{10, "/tmp/abcdefg", "", true},
                          Caso{20, "/tmp/abcdefg", "/tmp/abcdefg", false}}) {
        SCOPED_TRACE(c.valor.toStdString());
        campo->SetValor(QString());
        avisos.Mensajes.clear();
        campo->SetLongitudEdit(c.longitud);
        campo->SetValor(c.valor);
        EXPECT_EQ(campo->Valor().toString(), c.queda);
        EXPECT_EQ(campo->Edicion->text(), c.queda);
        EXPECT_EQ(avisos.Mensajes.value(0),
                  c.aviso ? QString("Ruta demasiado larga / Debe seleccionar una ruta que no supere los %1 caracteres")
                                .arg(c.longitud)
                          : QString());
    }
    textos = 0;
    campo->SetValor(campo->Valor());  // the same path: nothing fires
    EXPECT_EQ(textos, 0);
    campo->SetValor("/otra");
    EXPECT_EQ(textos, 1);
}

TEST_F(Ruta, SelectorDeCarpetas) {
    test::CarpetaTemporal carpeta;
    const QString larga = carpeta.Fichero("sub");  // a real folder in the tree
    QDir().mkpath(larga);
    campo->SetLongitudEdit(500);

    // Cancelled after clicking a folder: the field stays as it was.
    campo->SetValor("/antes");
    TFormularioRuta::AlMostrar = [&](TVentanaRuta& v) {
        QTimer::singleShot(0, &v, [&v, larga] {
            const QModelIndex i = v.Modelo->index(larga);
            emit v.Carpetas->clicked(i);
            v.reject();
        });
    };
    campo->ClickenBoton(campo->Boton);
    EXPECT_EQ(campo->Valor().toString(), "/antes");

    // Accepted: the folder becomes the value and leaving reports the change.
    TFormularioRuta::AlMostrar = [&](TVentanaRuta& v) {
        QTimer::singleShot(0, &v, [&v, larga] {
            emit v.Carpetas->clicked(v.Modelo->index(larga));
            v.Aceptar->click();
        });
    };
    campo->Edicion->setFocus();
    QApplication::processEvents();
    campo->ClickenBoton(campo->Boton);
    EXPECT_EQ(campo->Valor().toString(), larga);
    ventana.activateWindow();  // the chooser took the activation
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
    otro->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(cambios, 1);

    // A folder longer than the field allows: the warning and an empty field.
    campo->SetLongitudEdit(10);
    TFormularioRuta::AlMostrar = nullptr;
    TFormularioRuta::Sustituto = [](QString& r) {
        r = "/tmp/abcdefg";  // 12 characters
        return true;
    };
    avisos.Mensajes.clear();
    campo->ClickenBoton(campo->Boton);
    EXPECT_EQ(campo->Valor().toString(), "");
    EXPECT_EQ(avisos.Mensajes.value(0),
              "Ruta demasiado larga / Debe seleccionar una ruta que no supere los 10 caracteres");
}

// The "..." of a path entry: the chooser opens on the folder of this machine
// behind the drive letter and says which it is; a folder made there becomes
// the field's path, written under the drive letter; a missing folder of the
// path opens its nearest parent that exists.
TEST_F(Ruta, BotonCarpetaMuestraLaUnidadYCreaLaCarpeta) {
    test::CarpetaTemporal carpeta;
    const QString c = carpeta.Fichero("C");
    QDir().mkpath(c + "/DATOS");
    os::EstablecerRaizDisco("C:", c);
    auto* entrada = new TEntrada(&ventana);
    entrada->SetTipo(Texto);
    entrada->SetLongitudEdit(80);
    entrada->move(0, 30);
    entrada->show();
    entrada->SetText("C:\\DATOS\\REMESAS\\");
    int cambiado = 0;
    QToolButton* boton = AnadirBotonCarpeta(entrada, [&] { ++cambiado; });
    ASSERT_NE(boton, nullptr);
    EXPECT_TRUE(boton->isVisible());
    QString ubicacion, titulo, seleccionada;
    TVentanaRuta::PedirNombre = [] { return QString("REMESAS"); };
    TFormularioRuta::AlMostrar = [&](TVentanaRuta& v) {
        QTimer::singleShot(0, &v, [&] {
            ubicacion = v.Ubicacion->text();
            titulo = v.windowTitle();
            seleccionada = v.Seleccionada();
            EXPECT_TRUE(v.NuevaCarpeta->isVisible());
            v.NuevaCarpeta->click();
            v.Aceptar->click();
        });
    };
    QTest::mouseClick(boton, Qt::LeftButton);
    TVentanaRuta::PedirNombre = nullptr;
    EXPECT_EQ(ubicacion, "La unidad C: es la carpeta " + c + " de este equipo");
    EXPECT_TRUE(titulo.contains(c)) << titulo.toStdString();
    EXPECT_EQ(seleccionada, c + "/DATOS");  // REMESAS does not exist yet
    EXPECT_TRUE(QFileInfo(c + "/DATOS/REMESAS").isDir());
    EXPECT_EQ(entrada->Text(), "C:\\DATOS\\REMESAS\\");
    EXPECT_EQ(cambiado, 0);  // the path typed was this folder already

    // An empty field opens drive C:; a name that would leave the folder is refused.
    entrada->SetText(QString());
    TVentanaRuta::PedirNombre = [] { return QString("../fuera"); };
    TFormularioRuta::AlMostrar = [&](TVentanaRuta& v) {
        QTimer::singleShot(0, &v, [&] {
            seleccionada = v.Raiz;
            EXPECT_FALSE(v.CrearCarpeta());
            v.Seleccionar(c + "/DATOS");
            v.Aceptar->click();
        });
    };
    avisos.Mensajes.clear();
    QTest::mouseClick(boton, Qt::LeftButton);
    TVentanaRuta::PedirNombre = nullptr;
    EXPECT_EQ(seleccionada, c);
    EXPECT_FALSE(QFileInfo::exists(carpeta.Fichero("fuera")));
    EXPECT_EQ(avisos.Mensajes.value(0), "El nombre de carpeta no es válido / ../fuera");
    EXPECT_EQ(entrada->Text(), "C:\\DATOS\\");
    EXPECT_EQ(cambiado, 1);
    os::EstablecerRaizDisco("C:", QString());
}

TEST_F(Ruta, Geometria) {
    TRuta r;
    r.SetWidthEntrada(200);
    EXPECT_EQ(r.width(), 200 + 30 + 50 + 3);
    EXPECT_EQ(r.height(), 21);
    EXPECT_EQ(r.Boton->x(), 50 + 200 + 1);
    r.SetBotonPequeno(true);
    EXPECT_EQ(r.width(), 200 + 20 + 50 + 3);
    r.SetNoVisualizarBoton(true);
    r.SetTituloPos(TRuta::ecArriba);
    EXPECT_EQ(r.width(), 203);
    EXPECT_EQ(r.height(), 35);
    r.SetFontGrande(true);
    r.SetTituloPos(TRuta::ecIzquierda);
    EXPECT_EQ(r.height(), 29);
}

}  // namespace
