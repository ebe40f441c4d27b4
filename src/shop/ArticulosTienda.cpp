// The articles form's side of the shop: the product of an article created or
// updated with its category, price, stock and features, its shop id written
// into the article, its picture uploaded; and the product's removal.
#include "shop/ArticulosTienda.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

#include "app/Aplicacion.h"
#include "data/Consultas.h"
#include "data/Escritura.h"
#include "data/LecturaCampos.h"
#include "data/LecturaClave.h"
#include "masters/TiendaArticulos.h"
#include "platform/db/DataSet.h"
#include "recordbar/Dialogos.h"
#include "rules/IVAFecha.h"
#include "shop/Prestashop.h"
#include "shop/SincronizarTienda.h"

namespace vkt {

namespace {

int IdCategoriaTienda(int Categoria) {
    if (Categoria == 0 || !LeerRegistro1(130, Categoria)) return 0;
    QVariant v{0};
    LeerCampoFichero(130, QStringLiteral("IDCAT"), v);
    return v.toInt();
}

}  // namespace

QString FotoArticuloTienda(int Codigo) {
    const TAplicacion* app = ObtenerAplicacion();
    if (!app || app->RutaDatos.isEmpty()) return QString();
    return QDir(app->RutaDatos).filePath(app->BDatos + QStringLiteral("_ART_") + QString::number(Codigo) +
                                         QStringLiteral(".jpg"));
}

void CaracteristicasArticuloTienda(int Codigo, shop::TProductoPrestashop& Producto) {
    Producto.ProductFeatures.clear();
    auto q = AbrirConsultaFichero(133, QStringLiteral("LIN"),
                                  QStringLiteral("LIN,CAR,VCAR,IDTIE_132_CAR_VCAR,IDCAR_131_CAR"),
                                  QStringLiteral("COD=") + QString::number(Codigo));
    for (; q && !q->Eof(); q->Next()) {
        // The pair names the feature by its shop id and the value by its own;
        // a line whose value (or feature) the shop does not have is not sent.
        const int valor = q->Valor(QStringLiteral("IDTIE_132_CAR_VCAR")).toInt();
        const int caracteristica = q->Valor(QStringLiteral("IDCAR_131_CAR")).toInt();
        if (valor > 0 && caracteristica > 0) shop::AnadirCaracteristicaProducto(Producto, caracteristica, valor);
    }
}

int SubirArticuloTienda(const ArticuloTienda& a) {
    std::unique_ptr<shop::TPrestashop> tienda = ConexionTiendaParametros(3);
    if (!tienda) return a.IdTienda;
    const QString kError = QStringLiteral("Se ha producido un error en la grabación en la tienda online");
    const QString kRegrabar = QStringLiteral("Se deberia de regrabar.");
    AbrirMensaje(QStringLiteral("Grabando datos en la tienda online"), false);
    shop::TProductoPrestashop p;
    int id = a.IdTienda;
    if (id > 0) {
        p = tienda->Productos->Get(id);
        // A product the shop no longer has is created again.
        if (p.Error > 0 && p.EstadoHttp == 404) {
            p = tienda->Productos->GetTemplate();
            id = 0;
        }
    } else {
        p = tienda->Productos->GetTemplate();
    }
    shop::TProductoPrestashop r = p;
    try {
        if (p.Error <= 0) {
            p.Id = id;
            p.IdInterno = a.Codigo;
            int iva = 0;
            IdTiendaIVAFecha(a.TipoIVA, QDate::currentDate().toString(QStringLiteral("yyyyMMdd")).toInt(), iva);
            p.IdTipoIva = iva;
            p.CategoriaPrincipal = IdCategoriaTienda(a.Categoria);
            p.PrecioConIva = a.Precio;
            p.Existencias = a.Existencias;
            p.Activo = p.Disponible = p.MostrarPrecio = true;
            p.Name = a.Nombre;
            p.Descripcion = a.Descripcion;
            CaracteristicasArticuloTienda(a.Codigo, p);
            r = tienda->Productos->Save(p);
        }
        // A product saved whose stock could not be updated keeps its id:
        // saving the article again repeats the upload on the same product.
        if ((r.Error < 1 || r.Error == shop::ErrorExistencias) && r.Id > 0)
            ModificarRegistroComprobado(9, {QString::number(a.Codigo)}, QStringLiteral("IDART"), {QString::number(r.Id)});
    } catch (const db::ErrorBD& e) {
        CerrarMensaje();
        MostrarAviso(e.Mensaje(), QString());
        return a.IdTienda;
    }
    if (r.Error >= 1) {
        CerrarMensaje();
        MostrarAviso(kError, kRegrabar);
        return r.Error == shop::ErrorExistencias && r.Id > 0 ? r.Id : a.IdTienda;
    }
    const QString foto = FotoArticuloTienda(a.Codigo);
    int imagen = 1;
    if (!foto.isEmpty() && QFileInfo(foto).isFile()) imagen = tienda->Productos->UploadImage(foto, r.Id);
    CerrarMensaje();
    if (imagen < 0) MostrarAviso(QStringLiteral("Se ha producido un error al subir la imagen del producto"), QString());
    return r.Id;
}

BorradoTienda BorrarArticuloTienda(int IdTienda) {
    std::unique_ptr<shop::TPrestashop> tienda = ConexionTiendaParametros(3);
    if (!tienda) return BorradoTienda::Fallido;
    int estado = 0;
    if (tienda->Productos->Delete(IdTienda, &estado)) return BorradoTienda::Borrado;
    // A product the shop no longer has is as deleted as it can be.
    return estado == 404 ? BorradoTienda::NoExiste : BorradoTienda::Fallido;
}

void RegistrarArticulosTienda() {
    TiendaArticulos().Subir = SubirArticuloTienda;
    TiendaArticulos().Borrar = BorrarArticuloTienda;
}

}  // namespace vkt
