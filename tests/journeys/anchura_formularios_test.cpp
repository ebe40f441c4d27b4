// Every form of the form registry fits an ordinary screen: framed in the
// window area a desktop leaves the main window (its title bar, then the
// ribbon or the classic menu the screen brings; see journeys/Pantallas.h),
// as the program frames it, on screens of 1024 x 768 (a till's), 1280 x 800
// and 1366 x 768, each form opens (the company has what the forms ask for
// before they open: the till switched on with its series, tariff, payment
// method, seller and customer, a ticket printer and today's cash opening;
// the accounting application's database for the windows of the accounting
// link, the online shop's access on the local mock shop for its order
// windows), its frame lies inside the window area (no scroll bar there), no
// control of it lies outside the control that holds it, overlaps a
// neighbour or shows its caption cut, no control's middle lies outside its
// window or under another widget (where a user's click would go), and the
// boxes show whole what they hold, the names of the company's stored
// records (a club card's holder, a customer ...) included.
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
#include <QPlainTextEdit>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTextEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "Programa.h"
#include "comun/ContabilidadPrueba.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "journeys/Pantallas.h"
#include "pos/TF105.h"
#include "pos/TF105A.h"
#include "recordbar/RegistroFormularios.h"
#include "rules/EmpresaReglas.h"
#include "rules/ParametrosActual.h"
#include "shop/Prestashop.h"
#include "shell/MarcoVentana.h"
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

using recorrido::AreaPantalla;
using recorrido::kAreasPantalla;

// The ribbon stands over the window area on a screen of 1280 x 768 or more;
// the classic menu with its button bar on a smaller one.
bool ConCinta(const QSize& Pantalla) { return Pantalla.width() >= 1280 && Pantalla.height() >= 768; }

QString Nombre(const QWidget* w) {
    QString n = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty()) n += QLatin1Char(' ') + w->objectName();
    if (const auto* l = qobject_cast<const QLabel*>(w)) n += QStringLiteral(" \"%1\"").arg(l->text());
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        n += b->text().isEmpty() && !b->toolTip().isEmpty() ? QStringLiteral(" (%1)").arg(b->toolTip())
                                                            : QStringLiteral(" \"%1\"").arg(b->text());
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

// The room a line edit gives its text, as it paints it: its contents less
// its text margins and the two pixels it keeps on each side.
int AnchoTextoLinea(const QLineEdit* e) {
    QStyleOptionFrame o;
    o.initFrom(e);
    o.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, e) : 0;
    const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &o, e).marginsRemoved(e->textMargins());
    return r.width() - 4;
}

// A caption wider than the room it has, or a box's text wider than its box.
bool TextoCortado(const QWidget* w) {
    if (const auto* e = qobject_cast<const QLineEdit*>(w)) {
        if (e->text().isEmpty() || e->echoMode() != QLineEdit::Normal) return false;
        return e->fontMetrics().horizontalAdvance(e->displayText()) > AnchoTextoLinea(e);
    }
    if (const auto* c = qobject_cast<const QComboBox*>(w); c && !c->isEditable() && !c->currentText().isEmpty()) {
        QStyleOptionComboBox o;
        o.initFrom(c);
        o.currentText = c->currentText();
        const QRect r = c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c);
        return c->fontMetrics().horizontalAdvance(c->currentText()) > r.width();
    }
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
        if (TextoCortado(w)) {
            const auto* e = qobject_cast<const QLineEdit*>(w);
            const auto* c = qobject_cast<const QComboBox*>(w);
            const QString texto = e ? e->text() : c ? c->currentText() : QString();
            Fallos << aqui + (texto.isEmpty() ? QStringLiteral(" caption cut, ") : " shows \"" + texto + "\" cut, ") +
                          QString::number(w->width()) + " px";
        }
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

// A control a user aims at with the mouse, or reads.
bool EsControl(const QWidget* w) {
    if (Vacio(w)) return false;
    if (const auto* l = qobject_cast<const QLabel*>(w)) return !l->text().trimmed().isEmpty() || !l->pixmap().isNull();
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QTabBar*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w);
}

// Every control of the form at its middle, where a click goes: that point
// inside each widget that holds the control and inside the window, and the
// widget the window finds there the control itself (or a part of it), not
// another widget lying over it.
void RevisarPuntos(QWidget* Formulario, const QString& Ruta, QStringList& Fallos) {
    for (QWidget* c : Formulario->findChildren<QWidget*>()) {
        if (!c->isVisible() || !EsControl(c)) continue;
        // The parts of a control that draws itself are the control's.
        bool parte = false;
        for (const QWidget* p = c->parentWidget(); p && p != Formulario; p = p->parentWidget())
            if (qobject_cast<const QAbstractScrollArea*>(p) || qobject_cast<const QComboBox*>(p) ||
                qobject_cast<const QAbstractSpinBox*>(p))
                parte = true;
        if (parte) continue;
        // In its window: the main window, or a window of its own the form opened.
        QWidget* ventana = c->window();
        const QPoint centro = c->mapToGlobal(c->rect().center());
        const QString aqui = Ruta + QStringLiteral(" / ") + Nombre(c);
        QString fuera;
        for (const QWidget* p = c->parentWidget(); p; p = p->parentWidget()) {
            if (!QRect(p->mapToGlobal(QPoint(0, 0)), p->size()).contains(centro)) {
                fuera = Nombre(p);
                break;
            }
            if (p == ventana) break;
        }
        if (!fuera.isEmpty()) {
            Fallos << aqui + QStringLiteral(" has its middle outside ") + fuera;
            continue;
        }
        const QWidget* debajo = ventana->childAt(ventana->mapFromGlobal(centro));
        if (debajo != c && !c->isAncestorOf(debajo))
            Fallos << aqui + QStringLiteral(" lies under ") + (debajo ? Nombre(debajo) : QStringLiteral("nothing")) +
                          (debajo && debajo->parentWidget() ? " in " + Nombre(debajo->parentWidget()) : QString()) +
                          QStringLiteral(" at its middle");
    }
}

// The records the company keeps, by the file a lookup reads and the field
// typed in it: a lookup of one of them that is empty is given it, as a form
// shows a record, so that its name box shows the record's name.
struct FichaGuardada {
    int Fichero;
    const char* Campo;
    QVariant Valor;
};

class AnchuraFormularios : public test::EmpresaReglas {
protected:
    // What the forms ask for before they open, on a company of its own.
    void PrepararEmpresa() {
        for (int n : FicherosDelCatalogo())
            for (const QString& s : SentenciasCrearTabla(empresa.Conexion->Dialecto(), empresa.App->NombreTabla(n),
                                                          test::CamposDeCatalogo(n)))
                empresa.Conexion->Ejecutar(s);
        // The till in use, with its club, vouchers and shops: the parameters
        // window shows every setting of the till.
        Fila(16, {{"COD", 1}, {"TARTPV", 1}, {"SITPV", "*"}, {"TARFID", "*"}, {"VALES", "*"}, {"SIMTIE", "*"}});
        Fila(15, {{"COD", "T"}, {"NOM", "Tiques"}, {"TIP", 2}, {"IVA", "*"}});
        Fila(6, {{"COD", 1}, {"NOM", "Contado"}, {"TPV", "*"}, {"CAJ", 1}});
        Fila(10, {{"COD", 1}, {"NOM", "Cliente de contado"}});
        Fila(101, {{"COD", 1}, {"DES", "Tienda"}});
        Fila(409, {{"COD", 1}, {"NOM", "Ana"}});
        // The records whose names the forms show.
        Fila(120, {{"COD", 7}, {"BAR", "9999000000015"}, {"NOMCOM", "Nuria Puig"}, {"NOM", "Nuria"}, {"APE1", "Puig"},
                   {"FEC", 20240105}});
        Fila(11, {{"COD", 1}, {"NOM", "Suministros Puig"}});
        Fila(21, {{"COD", 1}, {"NOM", "Jordi Vidal"}});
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
    // Each empty lookup of the form on a file of a stored record shows that record.
    static void MostrarFichas(QWidget* Formulario) {
        static const FichaGuardada fichas[] = {
            {120, "BAR", QStringLiteral("9999000000015")}, {120, "COD", 7}, {10, "COD", 1}, {11, "COD", 1},
            {21, "COD", 1},  {15, "COD", QStringLiteral("T")}, {6, "COD", 1}, {409, "COD", 1}, {101, "COD", 1}};
        QList<QPointer<TEntradaConsulta>> consultas;
        for (QWidget* w : Formulario->findChildren<QWidget*>())
            if (auto* c = dynamic_cast<TEntradaConsulta*>(w)) consultas << c;
        for (const QPointer<TEntradaConsulta>& c : consultas) {
            if (!c || !c->isVisible() || !c->isEnabled() || !c->Salida || !c->Salida->isVisible() ||
                !c->CampoEntrada2.isEmpty() || !c->Edicion->text().trimmed().isEmpty())
                continue;
            for (const FichaGuardada& f : fichas)
                if (c->FicheroSalida == f.Fichero && c->CampoEntrada1 == QLatin1String(f.Campo)) {
                    c->SetValor(f.Valor);
                    break;
                }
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
    for (const AreaPantalla& medida : kAreasPantalla) {
        const QSize pantalla = medida.Pantalla;
        SCOPED_TRACE(std::to_string(pantalla.width()) + "x" + std::to_string(pantalla.height()));
        empresa.App->AnchuraPantalla = pantalla.width();
        empresa.App->AlturaPantalla = pantalla.height();
        empresa.App->MenuoRibbon = ConCinta(pantalla);
        // The window area as the main window has it, of the size and at the
        // place a desktop leaves it.
        QMainWindow principal(nullptr, Qt::FramelessWindowHint);
        auto* area = new QMdiArea(&principal);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        principal.setCentralWidget(area);
        principal.setFixedSize(medida.Area.size());
        principal.move(medida.Area.topLeft());
        principal.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return area->viewport()->size() == medida.Area.size(); }, 3000))
            << "the window area is " << Rect(area->geometry()).toStdString();
        for (int n : FormulariosRegistrados()) {
            avisos.Mensajes.clear();
            PuestaPropia(n, true);
            // Framed as the main window frames it.
            QPointer<QWidget> w = CrearFormulario(n, area);
            ASSERT_NE(w, nullptr) << n;
            const std::string titulo = "formulario " + std::to_string(n) + " " + w->windowTitle().toStdString();
            SCOPED_TRACE(titulo);
            w->setAttribute(Qt::WA_DeleteOnClose, false);
            QPointer<QMdiSubWindow> marco = EnmarcarFormulario(area, w);
            marco->setAttribute(Qt::WA_DeleteOnClose, false);
            QApplication::processEvents();
            if (w) MostrarFichas(w);
            QApplication::processEvents();
            QApplication::processEvents();
            if (!w || !marco || !w->isVisible()) {
                ADD_FAILURE() << "did not open: " << avisos.Mensajes.join(" | ").toStdString();
            } else {
                const QRect vista(QPoint(0, 0), area->viewport()->size());
                EXPECT_TRUE(vista.contains(marco->geometry()))
                    << Rect(marco->geometry()).toStdString() << " outside the window area " << Rect(vista).toStdString();
                EXPECT_FALSE(area->horizontalScrollBar()->isVisible() || area->verticalScrollBar()->isVisible())
                    << "the window area scrolls";
                const auto capturar = [&](const QString& pagina) {
                    const QString carpeta = qEnvironmentVariable("VKT_CAPTURAS");
                    if (carpeta.isEmpty() || !marco) return;
                    QDir(carpeta).mkpath(QStringLiteral("anchura"));
                    marco->grab().save(QStringLiteral("%1/anchura/%2x%3-%4%5.png")
                                           .arg(carpeta)
                                           .arg(pantalla.width())
                                           .arg(pantalla.height())
                                           .arg(n)
                                           .arg(pagina));
                };
                capturar(QString());
                QStringList fallos;
                Revisar(w, QString::fromStdString(titulo), fallos);
                RevisarPuntos(w, QString::fromStdString(titulo), fallos);
                // Every other page of its notebooks, as a click on its tab shows it.
                for (QTabWidget* cuaderno : w->findChildren<QTabWidget*>()) {
                    if (!w || !cuaderno->isVisible()) continue;
                    for (int i = 0; w && i < cuaderno->count(); ++i) {
                        if (i == cuaderno->currentIndex() || !cuaderno->isTabVisible(i) || !cuaderno->isTabEnabled(i))
                            continue;
                        cuaderno->setCurrentIndex(i);
                        QApplication::processEvents();
                        if (w) MostrarFichas(w);
                        QApplication::processEvents();
                        capturar(QStringLiteral("-%1").arg(i));
                        if (w && cuaderno->currentIndex() == i) {
                            const QString ruta = QString::fromStdString(titulo) + QStringLiteral(" [") +
                                                 cuaderno->tabText(i) + QStringLiteral("]");
                            Revisar(w, ruta, fallos);
                            RevisarPuntos(w, ruta, fallos);
                        }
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
        // A window of its own on the till's screen, under the title bar a desktop gives it.
        EXPECT_LE(fin->height(), 768 - recorrido::kBarraTituloEscritorio);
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
