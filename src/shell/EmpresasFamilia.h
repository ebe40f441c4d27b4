#pragma once
// The company data that the companies window ("Empresas") carries into the
// company records of the payroll (VKTNOM, file 1009), estimations (VKTEST,
// files 41006 and 41002) and office-management (VKTREC, file 5001)
// applications when a company of the common companies file is saved. A
// company missing there is created with every field that application takes;
// an existing one gets only the fields whose controls changed since the
// record was read.
#include <QHash>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace vkt {

class TAplicacion;

// The window's values by control name ("Nombre", "Telefono", "TipoEmpresa",
// ...), integers and dates already as decimal text, and the names of the
// controls changed since the read.
struct DatosEmpresaComun {
    QHash<QString, QString> Controles;
    QStringList CamposModificados;
};

// The database and company code chosen for one linked application. Nueva:
// the code named no company there when it was given (proposed by "+", or
// typed and not found): the company is a new record of that application,
// never written over another one.
struct EnlaceEmpresa {
    QString BD;
    int Codigo = 0;
    bool Nueva = false;
};

// Company type of the estimations application from the item index of
// TipoEmpresa (4 -> 2, 5 -> 1, 6 -> 4, 7 -> 5, any other -> 0).
int TipoEmpresaEstimaciones(int Indice);

// The field list and the values (one per field, whole) written to a file
// (1009, 41006, 41002 or 5001): every field of a new company, or with
// SoloModificados only the fields of changed controls (both empty when none).
std::pair<QString, QStringList> CamposEmpresaFamilia(int NumeroFichero, const DatosEmpresaComun& Datos,
                                                     bool SoloModificados);

// Carries the company into the linked applications (payroll, estimations,
// office management, in that order). An application takes part only when its
// database is chosen, its code is not 0 and it is open (ExisteAplicacion 1,
// 41 and 5). The company files are reached through the data access layer,
// inside the unit of work open on this thread (the save's), when there is one.
// A new company (Nueva) is inserted as a new record: when the application
// has stored a company of its own under that code meanwhile, this one takes
// the next free code, which replaces Codigo, and the other stays as it was.
// A company chosen by its code gets the changed fields (or every field when it
// is no longer there). ErrorBD when a write fails.
void TrasladarDatosEmpresa(TAplicacion& a, const DatosEmpresaComun& Datos, EnlaceEmpresa& Nominas,
                           EnlaceEmpresa& Estimaciones, EnlaceEmpresa& Despachos);

// ---- rules of the companies window ----

// The address line: street type, blank, street, ", ", number, then the
// staircase, floor and door that are not empty, each after a blank; trimmed.
QString DireccionEmpresa(const QString& TipoVia, const QString& Via, const QString& Numero,
                         const QString& Escalera, const QString& Piso, const QString& Puerta);

// The application panels of the installed applications, in the order payroll,
// accounting, estimations, office management, tax forms, each in the next
// free slot: (application code, left, top). Instaladas holds the codes.
struct PanelAplicacion {
    QString Aplicacion;
    int Izquierda;
    int Arriba;
};
std::vector<PanelAplicacion> PanelesAplicaciones(const QStringList& Instaladas);

// The code the "+" button proposes in a linked application's company file:
// the highest code plus 1, 1 for an empty file.
int CodigoNuevaEmpresa(int FicheroEmpresas);

// Whether a code typed for a linked application may be given to the company
// of tax id NIF: a code that exists there must carry the same tax id (field
// CIF in the payroll company file 1009, NIF in the others); a code that does
// not exist is accepted (the company is created there on saving).
bool CodigoEmpresaAsignable(int FicheroEmpresas, int Codigo, const QString& NIF);

// The changed-control list of the window: a name enters once, compared exactly.
void MarcarModificado(QStringList& CamposModificados, const QString& Control);

}  // namespace vkt
