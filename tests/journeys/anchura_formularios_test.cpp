// Every form of the form registry fits an ordinary screen: framed in the
// main window's document area under the ribbon or the menu that the screen
// brings, as the program opens it, on
// screens of 1024 x 768 (a till's), 1280 x 800 and 1366 x 768, each form
// opens (the company has what the forms ask for before they open: the till
// switched on with its series, tariff, payment method, seller and customer,
// a ticket printer and today's cash opening; the accounting application's
// database for the windows of the accounting link, the online shop's access
// on the local mock shop for its order windows), its frame lies inside the
// document area (no scroll bar there), and no control of it lies outside
// the control that holds it, overlaps a neighbour or shows its caption cut.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QHeaderView>
#include <QTableView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>

#include "Programa.h"
#include "comun/ContabilidadPrueba.h"
#include "controls/Entrada.h"
#include "pos/TF105.h"
#include "pos/TF105A.h"
#include "recordbar/RegistroFormularios.h"
#include "rules/EmpresaReglas.h"
#include "rules/ParametrosActual.h"
#include "shop/Prestashop.h"
#include "shop/TiendaPrueba.h"

using namespace vkt;

namespace {

using test::MotorPrueba;

std::vector<int> FicherosDelCatalogo() {
    std::vector<int> r;
    for (const QString& f : QDir(QStringLiteral(VKT_FUENTES "/catalog/ficheros")).entryList({"*.tsv"}, QDir::Files))
        if (const int n = QFileInfo(f).baseName().toInt(); n > 0 && n / 1000 != 8) r.push_back(n);
    return r;
}

// What stands over the document area: the ribbon, on a screen of 1280 x 768
// or more; the classic menu with its button bar on a smaller one.
constexpr int kAltoCinta = 115, kAltoMenu = 76;
bool ConCinta(const QSize& Pantalla) { return Pantalla.width() >= 1280 && Pantalla.height() >= 768; }

QString Nombre(const QWidget* w) {
    QString n = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty()) n += QLatin1Char(' ') + w->objectName();
    if (const auto* l = qobject_cast<const QLabel*>(w)) n += QStringLiteral(" \"%1\"").arg(l->text());
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) n += QStringLiteral(" \"%1\"").arg(b->text());
    if (const auto* e = dynamic_cast<const TEntrada*>(w); e && e->Etiqueta) n += QStringLiteral(" \"%1\"").arg(e->Titulo());
    return n;
}

QString Rect(const QRect& r) {
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Controls drawn by their own widget, whose inner parts are not looked at.
bool Cerrado(const QWidget* w) {
    return qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QTabBar*>(w) || qobject_cast<const QCalendarWidget*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLabel*>(w);
}

// A button that shows nothing (neither caption nor picture): no control a
// user meets.
// A bare widget with nothing visible in it, that paints no background, is
// none either.
bool Vacio(const QWidget* w) {
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text().isEmpty() && b->icon().isNull();
    if (w->metaObject() != &QWidget::staticMetaObject || w->autoFillBackground()) return false;
    for (const QObject* o : w->children())
        if (const auto* h = qobject_cast<const QWidget*>(o); h && h->isVisible()) return false;
    return true;
}

// A caption wider than the room it has.
bool TextoCortado(const QWidget* w) {
    if (const auto* l = qobject_cast<const QLabel*>(w)) {
        if (l->wordWrap() || l->text().isEmpty() || Qt::mightBeRichText(l->text()) || !l->pixmap().isNull()) return false;
        return l->fontMetrics().horizontalAdvance(l->text()) > l->contentsRect().width() + 1 ||
               l->fontMetrics().height() > l->contentsRect().height() + 2;
    }
    if (const auto* c = qobject_cast<const QCheckBox*>(w); c && !c->text().isEmpty())
        return c->sizeHint().width() > c->width() + 1;
    if (const auto* r = qobject_cast<const QRadioButton*>(w); r && !r->text().isEmpty())
        return r->sizeHint().width() > r->width() + 1;
    if (const auto* b = qobject_cast<const QAbstractButton*>(w); b && !b->text().isEmpty())
        return b->fontMetrics().horizontalAdvance(b->text()) > b->width();
    return false;
}

// The column titles of a grid wider than their column.
QStringList TitulosCortados(const QTableView& t) {
    QStringList r;
    const QHeaderView* h = t.horizontalHeader();
    if (!h || h->isHidden() || !t.model()) return r;
    for (int i = 0; i < h->count(); ++i) {
        // A column of a pixel or two is kept out of sight on purpose.
        if (h->isSectionHidden(i) || h->sectionSize(i) <= 4) continue;
        const QString titulo = t.model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
        const QVariant letra = t.model()->headerData(i, Qt::Horizontal, Qt::FontRole);
        const QFontMetrics m(letra.isValid() ? letra.value<QFont>() : h->font());
        // The header's frame and margins take a few pixels of each section.
        if (!titulo.isEmpty() && m.horizontalAdvance(titulo) + 6 > h->sectionSize(i))
            r << QStringLiteral("\"%1\" %2 px").arg(titulo).arg(h->sectionSize(i));
    }
    return r;
}

// What is wrong with the controls under Padre: each visible child inside
// Padre's rectangle, clear of its visible siblings, its caption whole; then
// the same below each child that is not drawn by itself.
void Revisar(const QWidget* Padre, const QString& Ruta, QStringList& Fallos) {
    std::vector<const QWidget*> hijos;
    for (const QObject* o : Padre->children())
        if (const auto* w = qobject_cast<const QWidget*>(o); w && w->isVisible() && !w->isWindow() && !Vacio(w))
            hijos.push_back(w);
    // A pixel or two of a box's frame beyond its holder is no cut.
    const QRect dentro = Padre->rect().adjusted(-2, -2, 2, 2);
    for (size_t i = 0; i < hijos.size(); ++i) {
        const QWidget* w = hijos[i];
        const QString aqui = Ruta + QStringLiteral(" / ") + Nombre(w);
        if (!dentro.contains(w->geometry()))
            Fallos << aqui + QStringLiteral(" ") + Rect(w->geometry()) + QStringLiteral(" outside ") + Rect(dentro);
        if (TextoCortado(w)) Fallos << aqui + QStringLiteral(" caption cut, ") + QString::number(w->width()) + " px";
        if (const auto* t = qobject_cast<const QTableView*>(w))
            for (const QString& c : TitulosCortados(*t)) Fallos << aqui + QStringLiteral(" column title cut: ") + c;
        for (size_t j = i + 1; j < hijos.size(); ++j) {
            const QRect a = w->geometry().adjusted(1, 1, -1, -1), b = hijos[j]->geometry().adjusted(1, 1, -1, -1);
            if (a.intersects(b))
                Fallos << aqui + QStringLiteral(" ") + Rect(w->geometry()) + QStringLiteral(" overlaps ") +
                              Nombre(hijos[j]) + QStringLiteral(" ") + Rect(hijos[j]->geometry());
        }
        if (!Cerrado(w)) Revisar(w, aqui, Fallos);
    }
}

class AnchuraFormularios : public test::EmpresaReglas {
protected:
    // What the forms ask for before they open, on a company of its own.
    void PrepararEmpresa() {
        for (int n : FicherosDelCatalogo())
            for (const QString& s : SentenciasCrearTabla(empresa.Conexion->Dialecto(), empresa.App->NombreTabla(n),
                                                          test::CamposDeCatalogo(n)))
                empresa.Conexion->Ejecutar(s);
        Fila(16, {{"COD", 1}, {"TARTPV", 1}});
        Fila(15, {{"COD", "T"}, {"NOM", "Tiques"}, {"TIP", 2}, {"IVA", "*"}});
        Fila(6, {{"COD", 1}, {"NOM", "Contado"}, {"TPV", "*"}, {"CAJ", 1}});
        Fila(10, {{"COD", 1}, {"NOM", "Cliente de contado"}});
        Fila(101, {{"COD", 1}, {"DES", "Tienda"}});
        Fila(409, {{"COD", 1}, {"NOM", "Ana"}});
        Fila(410, {{"TIE", 1}, {"FEC", Hoy()}, {"IMP", 100.0}, {"CIE", 0}});
        // The workstation's temporary store, with the work files of the forms.
        empresa.App->ConexionTemporales = db::TConexion::AlmacenTemporal(empresa.Carpeta.Fichero("TEMPORALES.sdb"));
        for (int n : FicherosDelCatalogo())
            for (const QString& s : SentenciasCrearTabla(empresa.App->ConexionTemporales->Dialecto(),
                                                          empresa.App->NombreTabla(n), test::CamposDeCatalogo(n)))
                empresa.App->ConexionTemporales->Ejecutar(s);
        RParametrosActual& p = ParametrosActual();
        p.SiUtilizacionTPV = true;
        p.NomImpresoraTicket = QStringLiteral("TIQUES");
        p.SerieTpv = QStringLiteral("T");
        p.FormaPagoTPV = 1;
        p.VendedorDefecto = 1;
        p.ClienteDefectoTPV = 1;
        p.ImporteMaximoAgrupacion = 400;
        // The accounting application's database, with its periods and
        // digits; connected only while a window of the link is open.
        contabilidad = std::make_unique<test::ContabilidadPrueba>(empresa);
        empresa.App->ExisteAplicacion[8] = false;
        shop::EstablecerFicheroCATienda(tienda.FicheroCA());
    }
    void TearDown() override {
        shop::EstablecerFicheroCATienda(QString());
        contabilidad.reset();
        test::EmpresaReglas::TearDown();
    }
    // What form N needs of its own before it opens, set (Poner) or taken
    // back: the windows of the accounting link, the accounting application;
    // the shop's order windows, the shop's access on the mock shop.
    void PuestaPropia(int N, bool Poner) {
        if (N == 87 || N == 88 || N == 89) empresa.App->ExisteAplicacion[8] = Poner;
        if (N == 167 || N == 168) {
            RParametrosActual& p = ParametrosActual();
            p.PlataformaTiendaOnline = Poner ? 1 : 0;
            p.URLTiendaOnline = Poner ? tienda.Direccion() : QString();
            p.ApikeyTiendaOnline = Poner ? QStringLiteral("CLAVE0123456789") : QString();
        }
    }
    std::unique_ptr<test::ContabilidadPrueba> contabilidad;
    test::TiendaSimulada tienda;
};

TEST_P(AnchuraFormularios, CadaFormularioCabeEnLaPantallaSinCortesNiSolapes) {
    if (!Preparar({})) GTEST_SKIP() << motivo_;
    ASSERT_TRUE(tienda.Disponible()) << "mock shop not started (run scripts/test.sh)";
    PrepararEmpresa();
    RegistrarPrograma();
    for (const QSize pantalla : {QSize(1024, 768), QSize(1280, 800), QSize(1366, 768)}) {
        SCOPED_TRACE(std::to_string(pantalla.width()) + "x" + std::to_string(pantalla.height()));
        empresa.App->AnchuraPantalla = pantalla.width();
        empresa.App->AlturaPantalla = pantalla.height();
        empresa.App->MenuoRibbon = ConCinta(pantalla);
        QMainWindow principal;
        auto* cinta = new QToolBar(&principal);
        auto* relleno = new QWidget(cinta);
        relleno->setFixedHeight(ConCinta(pantalla) ? kAltoCinta : kAltoMenu);
        cinta->addWidget(relleno);
        principal.addToolBar(Qt::TopToolBarArea, cinta);
        auto* area = new QMdiArea(&principal);
        principal.setCentralWidget(area);
        principal.resize(pantalla);
        principal.show();
        QApplication::processEvents();
        for (int n : FormulariosRegistrados()) {
            avisos.Mensajes.clear();
            PuestaPropia(n, true);
            // Framed as the main window frames it: at the size the form gave
            // itself, brought to the area's height when it can shrink.
            QPointer<QWidget> w = CrearFormulario(n, area);
            ASSERT_NE(w, nullptr) << n;
            const std::string titulo = "formulario " + std::to_string(n) + " " + w->windowTitle().toStdString();
            SCOPED_TRACE(titulo);
            w->setAttribute(Qt::WA_DeleteOnClose, false);
            const QSize tamano = w->testAttribute(Qt::WA_Resized) ? w->size() : QSize();
            QPointer<QMdiSubWindow> marco = area->addSubWindow(w);
            marco->show();
            if (marco && w && tamano.isValid()) marco->resize(tamano + (marco->size() - w->size()));
            if (marco && w) {
                const int libre = area->height() - 2 * area->frameWidth();
                const int borde = marco->height() - w->height();
                if (marco->height() > libre && w->minimumHeight() <= libre - borde) marco->resize(marco->width(), libre);
                marco->move(0, 0);
            }
            QApplication::processEvents();
            QApplication::processEvents();
            if (!w || !marco || !w->isVisible()) {
                ADD_FAILURE() << "did not open: " << avisos.Mensajes.join(" | ").toStdString();
            } else {
                const QRect vista(QPoint(0, 0), area->viewport()->size());
                EXPECT_TRUE(vista.contains(marco->geometry()))
                    << Rect(marco->geometry()).toStdString() << " outside the document area " << Rect(vista).toStdString();
                EXPECT_FALSE(area->horizontalScrollBar()->isVisible() || area->verticalScrollBar()->isVisible())
                    << "the document area scrolls";
                if (const QString carpeta = qEnvironmentVariable("VKT_CAPTURAS"); !carpeta.isEmpty()) {
                    QDir(carpeta).mkpath(QStringLiteral("anchura"));
                    marco->grab().save(QStringLiteral("%1/anchura/%2x%3-%4.png")
                                           .arg(carpeta)
                                           .arg(pantalla.width())
                                           .arg(pantalla.height())
                                           .arg(n));
                }
                QStringList fallos;
                Revisar(w, QString::fromStdString(titulo), fallos);
                // Every other page of its notebooks, as a click on its tab shows it.
                for (QTabWidget* cuaderno : w->findChildren<QTabWidget*>()) {
                    if (!w || !cuaderno->isVisible()) continue;
                    for (int i = 0; w && i < cuaderno->count(); ++i) {
                        if (i == cuaderno->currentIndex() || !cuaderno->isTabVisible(i) || !cuaderno->isTabEnabled(i))
                            continue;
                        cuaderno->setCurrentIndex(i);
                        QApplication::processEvents();
                        if (const QString carpeta = qEnvironmentVariable("VKT_CAPTURAS"); !carpeta.isEmpty() && marco)
                            marco->grab().save(QStringLiteral("%1/anchura/%2x%3-%4-%5.png")
                                                   .arg(carpeta)
                                                   .arg(pantalla.width())
                                                   .arg(pantalla.height())
                                                   .arg(n)
                                                   .arg(i));
                        if (w && cuaderno->currentIndex() == i)
                            Revisar(w, QString::fromStdString(titulo) + QStringLiteral(" [") + cuaderno->tabText(i) +
                                           QStringLiteral("]"),
                                    fallos);
                    }
                }
                EXPECT_TRUE(fallos.isEmpty()) << fallos.join("\n").toStdString();
            }
            if (marco) {
                marco->setWidget(nullptr);
                delete marco;
            }
            delete w;
            QApplication::processEvents();
            PuestaPropia(n, false);
        }
    }
}

// The end-of-sale window in each of its layouts (the document to issue, the
// club and the vouchers in use or not), with the largest amounts its big
// captions show, fits a till's screen whole.
TEST_P(AnchuraFormularios, ElFinalDeVentaCabeEnCadaDisposicion) {
    if (!Preparar({})) GTEST_SKIP() << motivo_;
    PrepararEmpresa();
    empresa.App->AnchuraPantalla = 1024;
    empresa.App->AlturaPantalla = 768;
    empresa.App->MenuoRibbon = false;
    struct Caso {
        bool Club, Vales;
        int Documento;
        int Ancho;
    };
    for (const Caso c : {Caso{false, false, 1, 670}, Caso{false, true, 1, 670}, Caso{false, false, 2, 896},
                         Caso{true, true, 1, 896}, Caso{true, false, 2, 896}}) {
        SCOPED_TRACE("club " + std::to_string(c.Club) + " vales " + std::to_string(c.Vales) + " documento " +
                     std::to_string(c.Documento));
        RParametrosActual& p = ParametrosActual();
        p.SiUtilizacionTarjetaFidelizacion = c.Club;
        p.SiVales = c.Vales;
        avisos.Mensajes.clear();
        TF105 tpv;
        tpv.show();
        QApplication::processEvents();
        ASSERT_TRUE(tpv.isVisible()) << avisos.Mensajes.join(" | ").toStdString();
        QPointer<TF105A> fin = new TF105A(&tpv, nullptr);
        fin->show();
        QApplication::processEvents();
        fin->DocumentoaEmitir->SetValor(c.Documento);
        fin->DocumentoaEmitirSalidaconCambio();
        for (const char* n : {"Cantidad1", "Entrega1", "Cambio1"})
            if (auto* l = fin->findChild<QLabel*>(QString::fromLatin1(n))) l->setText(QString::fromUtf8("-99.999,99 €"));
        QApplication::processEvents();
        EXPECT_EQ(fin->width(), c.Ancho);
        EXPECT_LE(fin->height(), 768 - kAltoMenu);
        QStringList fallos;
        Revisar(fin, QStringLiteral("Final de Venta"), fallos);
        EXPECT_TRUE(fallos.isEmpty()) << fallos.join("\n").toStdString();
        // The change's panel stands inside the window, right of the payments.
        for (const char* n : {"Cantidad1", "Entrega1", "Cambio1"}) {
            auto* l = fin->findChild<QLabel*>(QString::fromLatin1(n));
            ASSERT_NE(l, nullptr) << n;
            const QRect r(l->mapTo(fin.data(), QPoint(0, 0)), l->size());
            EXPECT_TRUE(fin->rect().contains(r)) << n << " " << Rect(r).toStdString();
        }
        delete fin.data();
    }
}

INSTANTIATE_TEST_SUITE_P(Escritorio, AnchuraFormularios, testing::Values(MotorPrueba::Escritorio),
                         test::NombreMotorPrueba);

}  // namespace
