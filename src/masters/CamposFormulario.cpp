#include "masters/CamposFormulario.h"

#include <QLabel>
#include <QTabWidget>
#include <QSet>
#include <algorithm>

#include "controls/Memoria.h"
#include "data/LecturaCampos.h"
#include "data/LecturaClave.h"
#include "platform/db/DataSet.h"

namespace vkt {

namespace {
constexpr int kAlto = 23, kAncho = 330, kArriba = 8, kIzquierda = 8, kTitulo = 130;
}

CamposCreados CrearCampos(QWidget* Cabecera, QTabWidget* Cuaderno, const std::vector<CampoFormulario>& Tabla) {
    CamposCreados r;
    QHash<QWidget*, int> usados;  // rows used on each page
    for (const CampoFormulario& c : Tabla) {
        QWidget* padre = c.Pagina < 0 ? Cabecera : Cuaderno->widget(c.Pagina);
        if (!padre) continue;
        const int filas = c.Pagina < 0 ? 2 : 18;  // the header holds two rows
        const int n = usados[padre]++;
        const QPoint p(kIzquierda + (n / filas) * kAncho, kArriba + (n % filas) * kAlto);
        if (c.Clase == CcMemo) {
            auto* m = new TMemoria(padre);
            m->setObjectName(c.Nombre);
            m->Field = c.Campo;
            m->Barra = c.Barra;
            auto* titulo = new QLabel(QString::fromUtf8(c.Titulo), padre);
            titulo->move(p);
            m->move(p + QPoint(0, 18));
            m->resize(kAncho - 20, kAlto * 5);
            usados[padre] += 6;
            r.Memorias.insert(c.Nombre, m);
            continue;
        }
        auto* e = new TEntrada(padre);
        e->setObjectName(c.Nombre);
        e->SetTipo(c.Tipo);
        if (c.Clase == CcCheck) e->SetTipoEntrada(TeCheck);
        else if (c.Clase == CcFecha) e->SetTipoEntrada(TeFechaCalendar);
        else if (c.Clase == CcOpcion) e->SetTipoEntrada(TeOpciones);
        e->SetTitulo(QString::fromUtf8(c.Titulo));
        e->SetTituloEsp(kTitulo);
        if (c.Longitud > 0) e->SetLongitudEdit(c.Longitud);
        if (c.Clase == CcEdit || c.Clase == CcFecha) e->SetEdicionWidth(std::clamp(c.Longitud * 7 + 8, 40, 180));
        e->Field = c.Campo;
        e->Barra = c.Barra;
        e->Obligatorio = c.Obligatorio;
        e->move(p);
        r.Entradas.insert(c.Nombre, e);
    }
    return r;
}

std::vector<db::DefColumna> ColumnasFichero(const std::vector<CampoFormulario>& Tabla, int Barra) {
    std::vector<db::DefColumna> r;
    QSet<QString> vistos;
    for (const CampoFormulario& c : Tabla) {
        if (c.Barra != Barra || !*c.Campo || vistos.contains(c.Campo)) continue;
        vistos.insert(c.Campo);
        using T = db::TipoDato;
        T t = T::Texto;
        int tam = c.Longitud;
        if (c.Clase == CcMemo) t = T::Memo, tam = 0;
        else if (c.Clase == CcCheck) tam = 1;
        else if (c.Clase == CcOpcion || c.Clase == CcFecha) t = T::Entero, tam = 0;
        else switch (c.Tipo) {
            case Entero: case Fecha: case Hora: case AnoMes: case MesDia: case NumeroCorto: t = T::Entero, tam = 0; break;
            case EnteroLargo: t = T::EnteroLargo, tam = 0; break;
            case Numero: case Importe: case Cientifico: t = T::Real, tam = 0; break;
            default: break;
        }
        r.push_back(db::Columna(c.Campo, t, tam, c.Clave));
    }
    return r;
}

QString FiltroActivos(int Tipo) {
    return Tipo == 1 ? QStringLiteral("NOACT='' OR NOACT IS NULL") : Tipo == 2 ? QStringLiteral("NOACT='*'") : QString();
}

std::optional<int> OtroConMismoNIF(int Fichero, const QString& Nif, int Actual) {
    // The tax id is a bound value of the search.
    try {
        if (!LeerRegistroTexto(Fichero, QStringLiteral("NIF"), Nif)) return std::nullopt;
    } catch (const db::ErrorBD&) {
        return std::nullopt;  // a text no tax id of the file can hold
    }
    QVariant otro;
    LeerCampoFichero(Fichero, QStringLiteral("COD"), otro);
    if (otro.toInt() == Actual) return std::nullopt;
    return otro.toInt();
}

}  // namespace vkt
