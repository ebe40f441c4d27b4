// Every form of the form registry is built and shown offscreen on a company
// holding every data file of the dictionary, on each engine: a control name a
// form's handlers use that its table lacks stops the build, and the factory
// shows it instead of opening the form.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>

#include "controls/Entrada.h"
#include "platform/ui/FormularioDe.h"

#include "Programa.h"
#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"
#include "recordbar/RegistroFormularios.h"
#include "rules/EmpresaReglas.h"

namespace vkt {

// A form whose handler reaches a control its table lacks.
class TFormularioNombreErroneo : public TFormulario {
public:
    explicit TFormularioNombreErroneo(QWidget* padre) : TFormulario(padre) {
        static const std::vector<CampoFormulario> tabla = {
            {"Codigo", "COD", 1, 0, TeEdit, Entero, 3, "Código", 1, true},
            {"Nombre", "NOM", 1, 0, TeEdit, Texto, 30, "Nombre"},
        };
        auto* cuaderno = new QTabWidget(this);
        cuaderno->addTab(new QWidget, QString());
        (new QVBoxLayout(this))->addWidget(cuaderno);
        Controles = CrearCampos(nullptr, cuaderno, tabla);
        Controles.Exigir({"Codigo", "Nombre", "Apellido"});
    }
    CamposCreados Controles;
};

}  // namespace vkt

using namespace vkt;

namespace {

using test::MotorPrueba;
using test::NombreMotorPrueba;

// Every data file the dictionary sources describe, but the accounting
// application's tables (slot 8), which live in that application's database.
std::vector<int> FicherosDelCatalogo() {
    std::vector<int> r;
    for (const QString& f : QDir(QStringLiteral(VKT_FUENTES "/catalog/ficheros")).entryList({"*.tsv"}, QDir::Files))
        if (const int n = QFileInfo(f).baseName().toInt(); n > 0 && n / 1000 != 8) r.push_back(n);
    return r;
}

class Formularios : public test::EmpresaReglas {
protected:
    bool PrepararEmpresa() {
        if (!Preparar({})) return false;
        for (int n : FicherosDelCatalogo())
            for (const QString& s : SentenciasCrearTabla(empresa.Conexion->Dialecto(), empresa.App->NombreTabla(n),
                                                          test::CamposDeCatalogo(n)))
                empresa.Conexion->Ejecutar(s);
        return true;
    }
};

// A form that needs settings this company lacks (the till without its
// printer or series) says so and closes itself as it opens.
bool SeCerroAlAbrir(const QPointer<QWidget>& w) { return !w || !w->isVisible(); }

// The forms that say something as they open on a company without documents,
// and what they say: the monthly charts draw the last four years at once.
QStringList MensajesAlAbrir(int Formulario) {
    switch (Formulario) {
    case 136:
    case 137: return {QStringLiteral("No hay datos que Mostrar / ")};
    default: return {};
    }
}

TEST_P(Formularios, CadaFormularioDelRegistroSeConstruyeYSeMuestra) {
    ASSERT_TRUE(PrepararEmpresa()) << motivo_;
    RegistrarPrograma();
    const std::vector<int> numeros = FormulariosRegistrados();
    // The masters, the invoices and the shell's own forms at least.
    for (int n : {4, 6, 9, 10, 11, 12, 13, 16, 78}) EXPECT_TRUE(FormularioRegistrado(n)) << n;
    for (int n : numeros) {
        SCOPED_TRACE("formulario " + std::to_string(n));
        avisos.Mensajes.clear();
        QPointer<QWidget> w = CrearFormulario(n, nullptr);
        ASSERT_NE(w, nullptr) << avisos.Mensajes.join(" ; ").toStdString();
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->show();
        QApplication::processEvents();
        if (SeCerroAlAbrir(w)) {
            EXPECT_FALSE(avisos.Mensajes.isEmpty()) << "closed without a word";
            delete w;
            continue;
        }
        // On a company with every data file a form opens without a word, but
        // for the message its own rules give there.
        EXPECT_EQ(avisos.Mensajes, MensajesAlAbrir(n)) << avisos.Mensajes.join(" ; ").toStdString();
        // For a look at every window: VKT_CAPTURAS names a folder for their pictures.
        if (const QString carpeta = qEnvironmentVariable("VKT_CAPTURAS"); !carpeta.isEmpty())
            w->grab().save(QStringLiteral("%1/F%2.png").arg(carpeta).arg(n));
        w->hide();
        delete w;
        QApplication::processEvents();
    }
}

// Where a control stands on its form.
QPoint Lugar(const QWidget* c, const QWidget* f) { return c->mapTo(f, QPoint()); }

// The controls Enter and Tab stop at on form f, from its first.
std::vector<QWidget*> ParadasFoco(QWidget* f) {
    std::vector<QWidget*> r;
    for (QWidget* w = ui::SiguienteControlFormulario(f); w && (r.empty() || w != r.front());
         w = ui::SiguienteControlFormulario(w)) {
        if (std::find(r.begin(), r.end(), w) != r.end()) break;
        r.push_back(w);
    }
    return r;
}

// Every page of every registered form as it is shown: each caption whole,
// and Enter and Tab going through the controls that stand together as they
// are read (row by row, a page of columns column by column), on every page
// of a notebook.
TEST_P(Formularios, CadaFormularioMuestraSusTitulosEnterosYElFocoSigueLaPantalla) {
    if (GetParam() != MotorPrueba::Escritorio) GTEST_SKIP() << "the layout does not depend on the engine";
    if (!PrepararEmpresa()) GTEST_SKIP() << motivo_;
    RegistrarPrograma();
    for (int n : FormulariosRegistrados()) {
        QPointer<QWidget> w = CrearFormulario(n, nullptr);
        ASSERT_NE(w, nullptr) << n;
        SCOPED_TRACE("formulario " + std::to_string(n) + " " + w->windowTitle().toStdString());
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->show();
        QApplication::processEvents();
        if (SeCerroAlAbrir(w)) {
            delete w;
            continue;
        }
        std::vector<QTabWidget*> cuadernos;
        for (QTabWidget* t : w->findChildren<QTabWidget*>())
            if (ui::EnFormulario(t, w)) cuadernos.push_back(t);
        const auto comprobar = [&](const std::string& pagina) {
            SCOPED_TRACE(pagina);
            for (QWidget* c : w->findChildren<QWidget*>()) {
                if (!c->isVisible() || !ui::EnFormulario(c, w)) continue;
                if (auto* e = dynamic_cast<TEntrada*>(c); e && !e->Titulo().isEmpty() && e->Etiqueta->isVisible()) {
                    const int ancho = e->TituloPos() == Izquierda ? e->TituloEsp() : e->width();
                    EXPECT_LE(e->Etiqueta->sizeHint().width(), ancho)
                        << c->objectName().toStdString() << " caption cut: " << e->Titulo().toStdString();
                }
                // What a new record shows (today's date, the time now, the
                // next code) is seen whole.
                if (auto* e = dynamic_cast<TEntrada*>(c);
                    e && e->Edicion && e->Edicion->isVisible() && !e->Edicion->text().isEmpty()) {
                    const QString texto = e->Edicion->text();
                    EXPECT_LE(e->Edicion->fontMetrics().horizontalAdvance(texto) + 6, e->Edicion->width())
                        << c->objectName().toStdString() << " shows its value cut: " << texto.toStdString();
                }
            }
            // Enter and Tab: the stops that share a panel follow its rows.
            const std::vector<QWidget*> paradas = ParadasFoco(w);
            for (size_t i = 1; i < paradas.size(); ++i) {
                QWidget *a = paradas[i - 1], *b = paradas[i];
                const auto panel = [](QWidget* x) {
                    QWidget* p = x->parentWidget();
                    while (p && (dynamic_cast<TEntrada*>(p) || dynamic_cast<TEntrada*>(p->parentWidget()))) p = p->parentWidget();
                    return p;
                };
                if (panel(a) != panel(b)) continue;
                // Down, right along a row, or up into a column further right;
                // never back to the left on a row nor up the same column.
                const QPoint pa = Lugar(a, w), pb = Lugar(b, w);
                const bool fila = std::abs(pb.y() - pa.y()) <= 12;
                EXPECT_TRUE(fila ? pb.x() > pa.x() : pb.y() > pa.y() || pb.x() > pa.x() + 100)
                    << a->parentWidget()->objectName().toStdString() << " (" << pa.x() << "," << pa.y() << ") then "
                    << b->parentWidget()->objectName().toStdString() << " (" << pb.x() << "," << pb.y() << ")";
            }
        };
        if (cuadernos.empty()) comprobar("form");
        for (QTabWidget* t : cuadernos)
            for (int i = 0; i < t->count(); ++i) {
                if (!t->isTabVisible(i)) continue;
                t->setCurrentIndex(i);
                QApplication::processEvents();
                comprobar(t->objectName().toStdString() + " " + std::to_string(i));
            }
        w->hide();
        delete w;
        QApplication::processEvents();
    }
}

TEST(FormularioNombreErroneo, FallaAlConstruirConFormularioYControl) {
    TAplicacion app;
    test::AvisosEnLista avisos;
    ui::EstablecerServicioAvisos(&avisos);
    // Thrown by the build itself, naming both.
    try {
        TFormularioNombreErroneo f(nullptr);
        ADD_FAILURE() << "the form was built";
    } catch (const ErrorControlFormulario& e) {
        EXPECT_EQ(e.Formulario, "TFormularioNombreErroneo");
        EXPECT_EQ(e.Control, "Apellido");
    }
    // Through the factory: the message dialog tells it and the program goes on.
    constexpr int kNumero = 998;
    RegistrarFormulario(kNumero, [](QWidget* p) { return new TFormularioNombreErroneo(p); });
    EXPECT_EQ(CrearFormulario(kNumero, nullptr), nullptr);
    RegistrarFormulario(kNumero, {});
    ui::EstablecerServicioAvisos(nullptr);
    EXPECT_EQ(avisos.Mensajes, QStringList{"El formulario TFormularioNombreErroneo no tiene el control Apellido / "});
}

VKT_MOTORES(Formularios);

}  // namespace
