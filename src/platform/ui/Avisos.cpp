#include "platform/ui/Avisos.h"

#include <QCoreApplication>
#include <QTextStream>

namespace vkt::ui {
namespace {

class AvisosConsola : public ServicioAvisos {
public:
    void Aviso(const QString& l1, const QString& l2) override {
        QTextStream err(stderr);
        err << l1;
        if (!l2.isEmpty()) err << " / " << l2;
        err << Qt::endl;
    }
    bool Confirmar(const QString& l1, const QString& l2, bool si) override {
        Aviso(l1, l2);
        return si;
    }
    void CerrarMensaje() override {}
};

AvisosConsola porDefecto;
ServicioAvisos* actual = &porDefecto;
bool terminacion = false;

}  // namespace

void EstablecerServicioAvisos(ServicioAvisos* servicio) { actual = servicio ? servicio : &porDefecto; }
ServicioAvisos& Avisos() { return *actual; }

void TerminarAplicacion() {
    terminacion = true;
    if (QCoreApplication::instance()) QCoreApplication::quit();
}
bool TerminacionSolicitada() { return terminacion; }
void OlvidarTerminacion() { terminacion = false; }

}  // namespace vkt::ui
