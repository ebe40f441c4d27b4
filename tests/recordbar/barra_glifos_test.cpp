// The pictures of the record bar's buttons: every icon name of the glyph
// table and every glyph the forms name directly has a picture in the
// program's resources; a bar shows the picture on each button it enables and
// none on a button it switches off, and the help button shows its own. A
// picture of bars holding every glyph is written, for review, to the folder
// in VKT_CAPTURAS when it is set, else to the test's temporary folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QPixmap>
#include <QVBoxLayout>
#include <iostream>

#include "comun/Entorno.h"
#include "recordbar/Barra.h"

using namespace vkt;

namespace {

// Every icon name of the glyph table, then the resources forms give by name.
const char* const kNombres[] = {
    "Diskette", "Borrado", "Nuevo",    "Listado",  "Pantalla",   "Anterior", "Siguiente", "Proceso", "Abajo",
    "Consulta", "Arriba",  "Ayuda",    "Lupa",     "Stop",       "Word",     "Excel",     "Mail",    "Etiquetas",
    "Winzip",   "Programas", "Accesos", "Derechos", "@2",        "Tools",    "Aeat",      "Explorer", "Documento",
    "INEM",     "Adobe",   "XML",      "Pagina1",  "Pagina2",    "Pagina12", "SistemaRED", "SPEE",
    "BAR1",     "BAR3",    "BAR4",     "BAR5",     "BAR6",       "BAR17",    "BAR29",     "BAR36",   "BAR44",
    "BAR49",    "BAR59"};

// The bar's button lines: the first four give no special buttons, lines 20
// to 35 the sixteen buttons.
QStringList Botones(const QStringList& Iconos) {
    QStringList b{"0*", "0*", "0*", "0*"};
    while (b.size() < 20) b << "";
    for (const QString& i : Iconos) b << (i.isEmpty() ? QStringLiteral("*") : i + QStringLiteral("*Botón ") + i);
    while (b.size() < 36) b << "";
    return b;
}

TEST(GlifosBarra, CadaNombreDeIconoTieneSuDibujo) {
    for (const char* nombre : kNombres) {
        SCOPED_TRACE(nombre);
        const QString recurso = TBarra::RecursoIcono(nombre);
        ASSERT_TRUE(recurso.startsWith("BAR"));
        const QIcon icono = TBarra::GlifoBarra(recurso);
        ASSERT_FALSE(icono.isNull());
        const QPixmap dibujo = icono.pixmap(24, 24);
        // Not a blank square: some pixels are drawn (the theme's arrows are
        // thin lines).
        const QImage img = dibujo.toImage().convertToFormat(QImage::Format_ARGB32);
        int pintados = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) pintados += qAlpha(img.pixel(x, y)) > 0;
        EXPECT_GT(pintados, img.width() * img.height() / 16);
    }
    EXPECT_TRUE(TBarra::GlifoBarra("BAR9999").isNull());
}

TEST(GlifosBarra, LosBotonesActivosMuestranSuGlifoYLosApagadosNinguno) {
    QWidget ventana;
    ventana.resize(640, 60);
    TBarra barra(&ventana, 1);
    barra.Botones = Botones({"Diskette", "Borrado", "", "Nuevo", "Listado", "Desconocido", "BAR6"});
    barra.SetConstruir(true);
    struct Caso {
        int boton;
        bool activo;
        const char* glifo;
    };
    const Caso casos[] = {{1, true, "BAR15"}, {2, true, "BAR2"},  {3, false, ""}, {4, true, "BAR3"},
                          {5, true, "BAR4"},  {6, true, ""},      {7, true, "BAR6"}, {8, false, ""}, {16, false, ""}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.boton);
        QToolButton* b = barra.Iconos[size_t(c.boton)];
        EXPECT_EQ(b->isEnabled(), c.activo);
        EXPECT_EQ(b->property("Glifo").toString(), c.glifo);
        // An icon name outside the table leaves the button as it was: blank.
        EXPECT_EQ(b->icon().isNull(), QString(c.glifo).isEmpty());
        if (!b->icon().isNull()) {
            EXPECT_EQ(b->icon().cacheKey(), TBarra::GlifoBarra(c.glifo).cacheKey());
        }
    }
    // Switching a button off takes its picture away; switching it on again
    // brings it back.
    barra.DesactivarIcono(2);
    EXPECT_TRUE(barra.Iconos[2]->icon().isNull());
    EXPECT_FALSE(barra.Iconos[2]->property("Glifo").isValid());
    barra.ActivarIcono(2);
    EXPECT_FALSE(barra.Iconos[2]->icon().isNull());
    EXPECT_EQ(barra.Iconos[2]->property("Glifo").toString(), "BAR2");
    // A later unknown name keeps the glyph shown.
    barra.SacarGraficoIcono(2, "Desconocido");
    EXPECT_EQ(barra.Iconos[2]->property("Glifo").toString(), "BAR2");
    EXPECT_FALSE(barra.Iconos[2]->icon().isNull());

    EXPECT_TRUE(barra.IconoAyuda->icon().isNull());
    barra.ColocarBotonAyuda();
    EXPECT_EQ(barra.IconoAyuda->property("Glifo").toString(), "BAR36");
    EXPECT_EQ(barra.IconoAyuda->icon().cacheKey(), TBarra::GlifoBarra("BAR36").cacheKey());
}

TEST(GlifosBarra, CapturaDeBarrasConCadaGlifo) {
    test::CarpetaTemporal tmp;
    const QString carpeta = qEnvironmentVariableIsSet("VKT_CAPTURAS") ? qEnvironmentVariable("VKT_CAPTURAS") : tmp.Ruta();
    ASSERT_TRUE(QDir().mkpath(carpeta));
    QWidget ventana;
    ventana.resize(16 * 35 + 60, 3 * 39);
    auto* capa = new QVBoxLayout(&ventana);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(0);
    QStringList nombres;
    for (const char* n : kNombres) nombres << n;
    std::vector<TBarra*> barras;
    for (int i = 0; i < 3; ++i) {
        auto* barra = new TBarra(&ventana, 2 + i);
        barra->setFixedHeight(39);
        barra->Botones = Botones(nombres.mid(i * 16, 16));
        barra->SetConstruir(true);
        capa->addWidget(barra);
        barras.push_back(barra);
    }
    ventana.show();
    for (TBarra* b : barras) b->ColocarBotonAyuda();
    const QString ruta = carpeta + "/barra_glifos.png";
    ASSERT_TRUE(ventana.grab().save(ruta));
    std::cout << "picture: " << ruta.toStdString() << std::endl;
    EXPECT_FALSE(QPixmap(ruta).isNull());
}

}  // namespace
