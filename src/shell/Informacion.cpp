#include "shell/Informacion.h"

#include <QDir>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "app/Aplicacion.h"
#include "platform/db/Conexion.h"
#include "platform/db/DataSet.h"
#include "platform/db/Dialecto.h"
#include "platform/db/TablaMemoria.h"
#include "platform/office/HojaCalculo.h"
#include "platform/os/Rutas.h"
#include "platform/ui/Avisos.h"
#include "platform/os/Procesos.h"

namespace vkt {

std::function<void(const QString&)> TVentanaInformacion::AbrirDocumento;

namespace {

int Contar(const std::shared_ptr<db::TConexion>& c, const QString& tabla) {
    if (!c) return 0;
    QVariantList fila;
    if (!c->LeerPrimeraFila(QStringLiteral("SELECT COUNT(*) FROM ") + c->Dialecto().Identificador(tabla), {}, fila))
        return 0;
    return fila.value(0).toInt();
}

}  // namespace

int RegistrosFichero(TAplicacion& a, int Numero) {
    try {
        int slot = 0;
        if (a.AbrirFicheroAplicacion(Numero, slot) || slot == 0) return 0;
        // The storage kinds differ here: each counts the rows of a file its own way.
        switch (a.MotorDatos().value_or(MfSqlIte)) {
        case MfParadox: {
            db::TDataSet* t = a.DataSetDeSlot(slot);
            return t ? t->RecordCount() : 0;
        }
        case MfInterBase: return Contar(a.BasedeDatosIB, a.NombreTabla(Numero));
        case MfSQLServer: return Contar(a.ConexionSQL, a.NombreTabla(Numero));
        default: return 0;
        }
    } catch (const std::exception&) {
        return 0;
    }
}

void ExportarFichero(TAplicacion& a, int Numero, const QString& Fichero) {
    int slot = 0;
    if (a.AbrirFicheroAplicacion(Numero, slot) || slot == 0)
        throw db::ErrorBD(QStringLiteral("No se puede abrir el fichero %1").arg(Numero));
    db::TDataSet* t = a.DataSetDeSlot(slot);
    if (!t) throw db::ErrorBD(QStringLiteral("No se puede abrir el fichero %1").arg(Numero));
    const int n = t->FieldCount();
    if (n >= 27) throw db::ErrorBD(QStringLiteral("El fichero tiene demasiados campos para generar el fichero Excel"));
    office::THojaCalculo hoja;
    for (int i = 0; i < n; ++i) hoja.Escribir(1, i, t->Campo(i).Nombre, true);
    int fila = 2;
    for (t->First(); !t->Eof(); t->Next(), ++fila)
        for (int i = 0; i < n; ++i) hoja.Escribir(fila, i, t->Valor(i));
    hoja.Guardar(Fichero);
}

TVentanaInformacion::TVentanaInformacion(TAplicacion& a, QWidget* Padre) : QDialog(Padre), aplicacion_(a) {
    setWindowTitle(QStringLiteral("Información de la Base de Datos"));
    auto* capa = new QVBoxLayout(this);
    Exportar = new QPushButton(QStringLiteral("Exportar fichero"), this);
    connect(Exportar, &QPushButton::clicked, this, [this] { Barra1Funcion(1); });
    capa->addWidget(Exportar);
    Tabla1 = new QTableWidget(0, 3, this);
    Tabla1->setObjectName(QStringLiteral("Tabla1"));
    Tabla1->setHorizontalHeaderLabels({QStringLiteral("Fichero"), QStringLiteral("Nombre"), QStringLiteral("Nº Registros")});
    Tabla1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Tabla1->setSelectionMode(QAbstractItemView::SingleSelection);
    Tabla1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Tabla1->setColumnWidth(0, 55);
    Tabla1->setColumnWidth(1, 322);
    Tabla1->setColumnWidth(2, 76);
    Tabla1->verticalHeader()->hide();
    QFont negrita = Tabla1->font();
    negrita.setBold(true);
    Tabla1->setFont(negrita);
    Tabla1->setStyleSheet(QStringLiteral("QTableWidget { background: #C3E8E1; }"));
    capa->addWidget(Tabla1);
    // The catalogue of this application's data files.
    auto catalogo = a.CrearTemporalFicheros(a.Aplicacion, false);
    for (catalogo->First(); !catalogo->Eof(); catalogo->Next()) {
        const int cod = catalogo->Entero(QStringLiteral("COD"));
        const int f = Tabla1->rowCount();
        Tabla1->insertRow(f);
        auto* c = new QTableWidgetItem(QString::number(cod));
        c->setData(Qt::UserRole, cod);
        Tabla1->setItem(f, 0, c);
        Tabla1->setItem(f, 1, new QTableWidgetItem(catalogo->Texto(QStringLiteral("NOM"))));
        Tabla1->setItem(f, 2, new QTableWidgetItem(QString::number(RegistrosFichero(a, cod))));
    }
    resize(500, 600);
}

int TVentanaInformacion::Codigo() const {
    const int f = Tabla1->currentRow();
    if (f < 0 || !Tabla1->item(f, 0)) return 0;
    return Tabla1->item(f, 0)->data(Qt::UserRole).toInt();
}

void TVentanaInformacion::Barra1Funcion(int Funcion) {
    if (Funcion != 1) return;
    const int codigo = Codigo();
    if (codigo == 0) {
        ui::Avisos().Aviso(QStringLiteral("Debe seleccionar un fichero para realizar la exportación a Excel"), QString());
        return;
    }
    const QString carpeta = aplicacion_.RutaTemporales.isEmpty() ? QDir::tempPath() : os::RutaReal(aplicacion_.RutaTemporales);
    QDir().mkpath(carpeta);
    const QString fichero = carpeta + QStringLiteral("/FICHERO%1.xlsx").arg(codigo);
    try {
        ExportarFichero(aplicacion_, codigo, fichero);
    } catch (const std::exception& e) {
        ui::Avisos().Aviso(QString::fromUtf8(e.what()), QString());
        return;
    }
    if (AbrirDocumento) AbrirDocumento(fichero);
    else os::AbrirEnEscritorio(QUrl::fromLocalFile(fichero));
}

bool TFormularioInformacion::Execute(QWidget* Padre) {
    TVentanaInformacion v(aplicacion_, Padre);
    return v.exec() == QDialog::Accepted;
}

}  // namespace vkt
