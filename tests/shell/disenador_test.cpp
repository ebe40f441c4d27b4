// The print-layout designer on real widgets: labels are added to the band
// chosen, moved with the mouse, the nudge buttons and the property fields; the
// header band is saved per print number into the program folder of a
// temporary drive C:, shown again when the number is typed in a new window,
// and printed on a trial page (a real PDF read back with pdftotext).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>

#include "app/Aplicacion.h"
#include "comun/AvisosPrueba.h"
#include "comun/Entorno.h"
#include "controls/Entrada.h"
#include "platform/db/DataSet.h"
#include "platform/os/Rutas.h"
#include "platform/report/Modelo.h"
#include "platform/ui/Colores.h"
#include "rules/ModelosImpresion.h"
#include "shell/DisenadorImpresos.h"

using namespace vkt;

namespace {

class Disenador : public ::testing::Test {
protected:
    void SetUp() override {
        ui::EstablecerServicioAvisos(&avisos);
        os::EstablecerRaizDisco("C:", dir.Ruta());
        QDir(dir.Ruta()).mkpath("VKT/VKTGES");
        app.Aplicacion = "VKTGES";
        app.DiscoPrograma = "C:";
        app.RutaRaiz = "\\VKT";
    }
    void TearDown() override {
        ui::EstablecerServicioAvisos(nullptr);
        os::OlvidarRaicesDisco();
    }
    // A designer window shown on screen, on the test's application object.
    std::unique_ptr<TVentanaConfiguracionImpresos> Ventana() {
        auto v = std::make_unique<TVentanaConfiguracionImpresos>();
        v->Aplicacion1 = &app;
        v->show();
        return v;
    }
    // A label added to a band with its text and width set through the panel.
    static TEtiquetaImpreso* Anadir(TVentanaConfiguracionImpresos& v, QFrame* banda, const QString& texto, int x, int y) {
        if (v.PanelSeleccionado != banda) v.ElegirBanda(banda);
        v.BotonTextoClick();
        v.Texto->SetText(texto);
        v.TextoSalidaconCambio();
        v.Ancho->SetVe(300);
        v.AnchoSalidaconCambio();
        v.Izquierda->SetVe(x);
        v.IzquierdaSalidaconCambio();
        v.Superior->SetVe(y);
        v.SuperiorSalidaconCambio();
        return static_cast<TEtiquetaImpreso*>(v.ObjetoSeleccionado.Componente);
    }
    static void Raton(QWidget* w, QEvent::Type t, QPoint p) {
        const Qt::MouseButtons botones = t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(t, QPointF(p), QPointF(w->mapToGlobal(p)), Qt::LeftButton, botones, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    QString Fichero(int n) const { return dir.Fichero(QString("VKT/VKTGES/VKTGES_IMP%1.XML").arg(n, 3, 10, QChar('0'))); }

    test::AvisosAnotados avisos;
    test::CarpetaTemporal dir;
    TAplicacion app;
};

TEST_F(Disenador, LasEtiquetasSeAnadenEnLaBandaElegidaYSeNumeran) {
    auto v = Ventana();
    v->BotonTextoClick();
    EXPECT_EQ(avisos.Lineas, QStringList{"Selecciones el donde poner el texto|"});
    EXPECT_TRUE(v->Etiquetas.empty());
    // No band chosen: every property field hidden.
    EXPECT_FALSE(v->Alto->isVisible());

    v->ElegirBanda(v->PanelCabecera);
    EXPECT_TRUE(v->Alto->isVisible());
    EXPECT_EQ(v->Alto->Ve(), v->PanelCabecera->height());
    EXPECT_EQ(v->PanelCabecera->height(), 242);
    EXPECT_EQ(v->PanelPie->height(), 170);
    EXPECT_FALSE(v->Texto->isVisible());

    for (int i = 0; i < 3; ++i) v->BotonTextoClick();
    ASSERT_EQ(v->Etiquetas.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        TEtiquetaImpreso* e = v->Etiquetas[size_t(i)];
        EXPECT_EQ(e->objectName(), QString("Etiqueta%1").arg(i + 1));
        EXPECT_EQ(e->Tag, i + 1);
        EXPECT_EQ(e->geometry(), QRect(20, 20, 50, 21));
        EXPECT_EQ(e->text(), "TEXTO");
        EXPECT_EQ(e->parentWidget(), v->PanelCabecera);
    }
    // The last one is the one chosen: sky blue, the others white; the panel
    // shows it.
    TEtiquetaImpreso* ultima = v->Etiquetas[2];
    EXPECT_EQ(v->ObjetoSeleccionado.Componente, ultima);
    EXPECT_EQ(ultima->palette().color(QPalette::Window), ui::ColorDesdeBGR(0xF0CAA6));
    EXPECT_EQ(v->Etiquetas[0]->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(v->Texto->Text(), "TEXTO");
    EXPECT_EQ(v->Ancho->Ve(), 50);
    EXPECT_EQ(v->AlineacionTexto->Ve(), 1);
    EXPECT_EQ(v->AlineacionTexto->ComboBox->currentText(), "Izquierda");
    EXPECT_TRUE(v->AutoAjustar->isVisible());

    // Choosing another band lets go of the label; its labels are not white.
    v->ElegirBanda(v->PanelDetalle);
    EXPECT_EQ(v->ObjetoSeleccionado.Componente, nullptr);
    EXPECT_NE(ultima->palette().color(QPalette::Window), QColor(Qt::white));
    v->BotonTextoClick();
    EXPECT_EQ(v->Etiquetas.back()->objectName(), "Etiqueta4");
    EXPECT_EQ(v->Etiquetas.back()->parentWidget(), v->PanelDetalle);

    const QString carpeta = qEnvironmentVariableIsSet("VKT_CAPTURAS") ? qEnvironmentVariable("VKT_CAPTURAS") : dir.Ruta();
    QDir().mkpath(carpeta);
    const QString captura = QDir(carpeta).filePath("disenador_impresos.png");
    EXPECT_TRUE(v->grab().save(captura)) << captura.toStdString();
}

TEST_F(Disenador, LasPropiedadesYLosBotonesCambianLaEtiquetaElegida) {
    auto v = Ventana();
    v->ElegirBanda(v->PanelCabecera);
    v->BotonTextoClick();
    auto* e = static_cast<TEtiquetaImpreso*>(v->ObjetoSeleccionado.Componente);
    struct Caso {
        TEntrada* TVentanaConfiguracionImpresos::*campo;
        void (TVentanaConfiguracionImpresos::*salida)();
        int valor;
        QString mensaje;
        QRect queda;
    };
    using V = TVentanaConfiguracionImpresos;
    const Caso casos[] = {
        {&V::Izquierda, &V::IzquierdaSalidaconCambio, -1, "Valor no valida|", QRect(20, 20, 50, 21)},
        {&V::Izquierda, &V::IzquierdaSalidaconCambio, 35, "", QRect(35, 20, 50, 21)},
        {&V::Superior, &V::SuperiorSalidaconCambio, -3, "Altura no valida|", QRect(35, 20, 50, 21)},
        {&V::Superior, &V::SuperiorSalidaconCambio, 60, "", QRect(35, 60, 50, 21)},
        {&V::Alto, &V::AltoSalidaconCambio, -2, "Valor no valida|", QRect(35, 60, 50, 21)},
        {&V::Alto, &V::AltoSalidaconCambio, 30, "", QRect(35, 60, 50, 30)},
        {&V::Ancho, &V::AnchoSalidaconCambio, -2, "Valor no valida|", QRect(35, 60, 50, 30)},
        {&V::Ancho, &V::AnchoSalidaconCambio, 120, "", QRect(35, 60, 120, 30)},
        // The sheet's own fields act through the label's height and width.
        {&V::AltoHoja, &V::AltoSalidaconCambio, 900, "", QRect(35, 60, 120, 30)},
    };
    for (const Caso& c : casos) {
        avisos.Lineas.clear();
        ((*v).*(c.campo))->SetVe(c.valor);
        ((*v).*(c.salida))();
        EXPECT_EQ(avisos.Lineas.value(0), c.mensaje) << c.valor;
        EXPECT_EQ(e->geometry(), c.queda) << c.valor;
    }

    v->AlineacionTexto->SetVe(0);
    v->AlineacionTextoSalidaconCambio();
    EXPECT_EQ(avisos.Lineas.value(0), "Valor no valida|");
    EXPECT_TRUE(e->alignment() & Qt::AlignLeft);
    for (auto [valor, alineacion] : {std::pair{2, Qt::AlignRight}, {3, Qt::AlignHCenter}, {1, Qt::AlignLeft}}) {
        v->AlineacionTexto->SetVe(valor);
        v->AlineacionTextoSalidaconCambio();
        EXPECT_TRUE(e->alignment() & alineacion) << valor;
    }

    // Nudges of one pixel, each shown in the panel.
    const std::pair<int, QRect> empujes[] = {
        {1, QRect(34, 60, 120, 30)}, {2, QRect(35, 60, 120, 30)}, {3, QRect(35, 59, 120, 30)},
        {4, QRect(35, 60, 120, 30)}, {5, QRect(35, 60, 119, 30)}, {6, QRect(35, 60, 120, 30)},
        {7, QRect(35, 60, 120, 29)}, {8, QRect(35, 60, 120, 30)},
    };
    for (auto [tag, queda] : empujes) {
        v->BotonesMover[size_t(tag)]->click();
        EXPECT_EQ(e->geometry(), queda) << tag;
        EXPECT_EQ(QRect(v->Izquierda->Ve(), v->Superior->Ve(), v->Ancho->Ve(), v->Alto->Ve()), queda) << tag;
    }

    // Automatic sizing takes the size of the text, and the panel follows it.
    v->Texto->SetText("Un texto bastante largo para la etiqueta");
    v->TextoSalidaconCambio();
    v->AutoAjustar->SetText("*");
    EXPECT_TRUE(e->AutoSize);
    EXPECT_EQ(e->width(), e->sizeHint().width());
    EXPECT_EQ(v->Ancho->Ve(), e->width());
    v->AutoAjustar->SetText("");
    EXPECT_FALSE(e->AutoSize);

    // Without a chosen label nothing moves.
    v->ElegirBanda(v->PanelCabecera);
    const QRect antes = e->geometry();
    v->BotonesMover[2]->click();
    v->Izquierda->SetVe(5);
    v->IzquierdaSalidaconCambio();
    EXPECT_EQ(e->geometry(), antes);
}

TEST_F(Disenador, ElRatonEligeYArrastraLaEtiqueta) {
    auto v = Ventana();
    v->ElegirBanda(v->PanelCabecera);
    v->BotonTextoClick();
    v->BotonTextoClick();
    TEtiquetaImpreso* primera = v->Etiquetas[0];
    TEtiquetaImpreso* segunda = v->Etiquetas[1];
    segunda->move(100, 100);

    // A click on a label of the chosen band chooses it.
    Raton(primera, QEvent::MouseButtonPress, {3, 3});
    Raton(primera, QEvent::MouseButtonRelease, {3, 3});
    EXPECT_EQ(v->ObjetoSeleccionado.Componente, primera);
    EXPECT_FALSE(v->Moviendo);

    // Dragging it: down, two moves, up.
    Raton(primera, QEvent::MouseButtonPress, {5, 5});
    EXPECT_TRUE(v->Moviendo);
    Raton(primera, QEvent::MouseMove, {15, 12});
    EXPECT_EQ(primera->pos(), QPoint(30, 27));
    Raton(primera, QEvent::MouseMove, {25, 5});  // the pointer is now 20 right of where it took the label
    EXPECT_EQ(primera->pos(), QPoint(50, 27));
    EXPECT_EQ(v->Izquierda->Ve(), 50);
    EXPECT_EQ(v->Superior->Ve(), 27);
    Raton(primera, QEvent::MouseButtonRelease, {25, 5});
    EXPECT_FALSE(v->Moviendo);
    Raton(primera, QEvent::MouseMove, {40, 40});
    EXPECT_EQ(primera->pos(), QPoint(50, 27));

    // Labels of a band not chosen take no clicks; a click on a band chooses it.
    Raton(v->PanelPie, QEvent::MouseButtonPress, {10, 10});
    EXPECT_EQ(v->PanelSeleccionado, v->PanelPie);
    Raton(segunda, QEvent::MouseButtonPress, {3, 3});
    EXPECT_EQ(v->ObjetoSeleccionado.Componente, nullptr);
    Raton(segunda, QEvent::MouseMove, {30, 30});
    EXPECT_EQ(segunda->pos(), QPoint(100, 100));
}

TEST_F(Disenador, LaCabeceraSeGrabaPorNumeroYSeVuelveAMostrar) {
    {
        auto v = Ventana();
        v->NombreDocumento->SetText("Factura & carta <A4>");
        v->TipoImpreso->SetVe(2);
        v->NumeroImpreso->SetVe(7);
        Anadir(*v, v->PanelCabecera, "Primer diseño", 10, 10);
        ASSERT_TRUE(v->Grabar());
        // The second save replaces the first.
        Anadir(*v, v->PanelCabecera, "Razón social", 40, 80);
        Anadir(*v, v->PanelDetalle, "Solo en el detalle", 5, 5);
        ASSERT_TRUE(v->Grabar());
    }
    const QStringList ficheros = QDir(dir.Fichero("VKT/VKTGES")).entryList({"*_IMP*"}, QDir::Files);
    EXPECT_EQ(ficheros, QStringList{"VKTGES_IMP007.XML"});
    QFile f(Fichero(7));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<Configuracion>")) << xml.toStdString();
    EXPECT_FALSE(xml.contains("Solo en el detalle"));

    const TDisenoImpreso d = LeerDisenoImpreso(Fichero(7));
    EXPECT_EQ(d.NumeroImpreso, 7);
    EXPECT_EQ(d.Nombre, "Factura & carta <A4>");
    EXPECT_EQ(d.TipoImpreso, 2);
    ASSERT_EQ(d.Cabecera.size(), 2u);
    EXPECT_EQ(d.Cabecera[1].Nombre, "Etiqueta2");
    EXPECT_EQ(d.Cabecera[1].Texto, "Razón social");
    EXPECT_EQ(QRect(d.Cabecera[1].Left, d.Cabecera[1].Top, d.Cabecera[1].Width, d.Cabecera[1].Height),
              QRect(40, 80, 300, 21));

    // A new window shows the layout again when its number is typed.
    auto v = Ventana();
    v->NumeroImpreso->SetVe(7);
    v->NumeroImpresoSalidaconCambio();
    const auto cabecera = v->EtiquetasDe(v->PanelCabecera);
    ASSERT_EQ(cabecera.size(), 2u);
    EXPECT_EQ(cabecera[0]->text(), "Primer diseño");
    EXPECT_EQ(cabecera[1]->geometry(), QRect(40, 80, 300, 21));
    EXPECT_EQ(v->NombreDocumento->Text(), "Factura & carta <A4>");
    EXPECT_EQ(v->TipoImpreso->Ve(), 2);
    EXPECT_EQ(v->TipoImpreso->ComboBox->currentText(), "Factura");
    // New labels take the next numbers.
    v->ElegirBanda(v->PanelCabecera);
    v->BotonTextoClick();
    EXPECT_EQ(v->Etiquetas.back()->objectName(), "Etiqueta3");

    // A number without a file, or a page already holding labels, is left alone.
    v->NumeroImpreso->SetVe(8);
    v->NumeroImpresoSalidaconCambio();
    EXPECT_EQ(v->EtiquetasDe(v->PanelCabecera).size(), 3u);
    EXPECT_TRUE(avisos.Lineas.isEmpty()) << avisos.Lineas.join("\n").toStdString();
}

TEST_F(Disenador, UnFicheroAjenoOImposibleDeGrabarSeAvisa) {
    test::EscribirBytes(Fichero(9), "<Otro><Cabecera/></Otro>");
    EXPECT_THROW(LeerDisenoImpreso(Fichero(9)), db::ErrorBD);
    auto v = Ventana();
    v->NumeroImpreso->SetVe(9);
    v->NumeroImpresoSalidaconCambio();
    EXPECT_TRUE(v->Etiquetas.empty());
    ASSERT_EQ(avisos.Lineas.size(), 1);
    EXPECT_TRUE(avisos.Lineas[0].contains("no es un diseño de impreso")) << avisos.Lineas[0].toStdString();

    // A save that cannot be written says so (here a folder holds the name).
    QDir().mkpath(Fichero(10));
    avisos.Lineas.clear();
    Anadir(*v, v->PanelCabecera, "Nuevo", 1, 1);
    v->NumeroImpreso->SetVe(10);
    EXPECT_FALSE(v->Grabar());
    ASSERT_EQ(avisos.Lineas.size(), 1);
    EXPECT_TRUE(avisos.Lineas[0].startsWith("No se puede grabar el fichero")) << avisos.Lineas[0].toStdString();
    EXPECT_TRUE(QFileInfo(Fichero(10)).isDir());
}

TEST_F(Disenador, LaPruebaImprimeSoloLasEtiquetasDeLaCabecera) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext not installed";
    auto v = Ventana();
    QString pdf;
    v->SalidaPrueba = [&](const report::TDocumento& d) {
        pdf = dir.Fichero("prueba.pdf");
        report::EscribirPDF(d, pdf);
    };
    // Without the report in the base project there is no trial page.
    const QString base = os::RutaReal(RutaInformeRave(5));
    report::EscribirProyectoModelos(report::TProyectoModelos{}, base);
    EXPECT_FALSE(v->VistaPrevia());
    EXPECT_EQ(avisos.Lineas.size(), 1);
    EXPECT_TRUE(pdf.isEmpty());

    report::TProyectoModelos p;
    report::TInformeModelo inf;
    inf.Nombre = "Personalizado";
    inf.Paginas.emplace_back();
    p.Informes.push_back(inf);
    report::EscribirProyectoModelos(p, base);
    TEtiquetaImpreso* e = Anadir(*v, v->PanelCabecera, "Razón social del cliente", 96, 192);
    Anadir(*v, v->PanelDetalle, "Línea del detalle", 10, 10);
    avisos.Lineas.clear();
    ASSERT_TRUE(v->VistaPrevia());
    EXPECT_TRUE(avisos.Lineas.isEmpty());

    // Pixels at 96 to the inch: the label at one inch left, two down.
    const report::TDocumento d = v->DocumentoPrueba();
    ASSERT_EQ(d.Paginas.size(), 1u);
    const report::TElemento* t = d.Paginas[0].Buscar(e->objectName());
    ASSERT_NE(t, nullptr);
    EXPECT_DOUBLE_EQ(t->X, 25.4);
    EXPECT_DOUBLE_EQ(t->Y, 50.8);
    EXPECT_NEAR(t->Ancho, 300 / 96.0 * 25.4, 1e-4);
    EXPECT_EQ(d.Paginas[0].Elementos.size(), 1u);

    QProcess texto;
    texto.start("pdftotext", {pdf, "-"});
    ASSERT_TRUE(texto.waitForFinished(60000));
    const QString leido = QString::fromUtf8(texto.readAllStandardOutput());
    EXPECT_TRUE(leido.contains("Razón social del cliente")) << leido.toStdString();
    for (const char* ausente : {"Línea del detalle", "Crear Un texto", "Haber si funciona"})
        EXPECT_FALSE(leido.contains(QString::fromUtf8(ausente))) << ausente;
}

TEST_F(Disenador, ElDisenadorSeAbreModalYLiberaSuTabla) {
    TFormularioConfiguracionImpresos f;
    f.Aplicacion1 = &app;
    // Slots of the open-file table held by in-memory tables.
    const auto enMemoria = [this] {
        int n = 0;
        for (int i = 1; i <= app.TablaFic; ++i) n += app.IndiceFic[size_t(i)] == -1;
        return n;
    };
    QString titulo;
    int abiertas = 0;
    QTimer::singleShot(0, [&] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        titulo = w->windowTitle();
        abiertas = enMemoria();
        w->close();
    });
    EXPECT_FALSE(f.Execute());
    EXPECT_EQ(titulo, "Configuración de impresos");
    EXPECT_EQ(abiertas, 1);
    EXPECT_EQ(enMemoria(), 0);
}

TEST(UnidadesDisenador, Conversiones) {
    const struct {
        int tipo;
        double valor, resultado;
    } casos[] = {{1, 96, 1}, {1, 100, 1.041667}, {2, 1.5, 144}, {2, 0.01, 1}, {3, 100, 3.937}, {3, 1, 0.039}, {4, 5, 0}};
    for (const auto& c : casos) EXPECT_DOUBLE_EQ(ConvertirUnidades(c.tipo, c.valor), c.resultado) << c.tipo << " " << c.valor;
}

}  // namespace
