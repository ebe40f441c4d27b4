/*
 * Three keyed reads, of the customer, of company record 1 and of the bank account, each fill a row
 * of named values, and the mandate is then put together from those rows. A value reaches the
 * mandate only when its field name stands in the list of its read, so a new item needs both the
 * list entry and the copy.
 */
#include "banking/MandatoCliente.h"

#include "data/TablasFichero.h"
#include "platform/db/DataSet.h"
// After the data access: its name CondicionClave is a type there.
#include "einvoice/FilasFichero.h"

namespace vkt {

RMandatoImpresionSEPACORE LlenarMandato(int Cliente, int Cuenta, int ModeloImpreso) {
    RMandatoImpresionSEPACORE m;
    ValoresFila c, e, b;
    LeerFila(AbrirTablaFichero(10), {"NOM", "DIR", "POS", "POB", "PRO", "SWIFT", "CCC", "MAIL"}, {"COD"}, {Cliente}, c);
    LeerFila(AbrirTablaFichero(16), {"NIF", "NOM", "DIR", "POS", "POB", "PRO", "PAIS"}, {"COD"}, {1}, e);
    LeerFila(AbrirTablaFichero(7), {"SUF"}, {"COD"}, {Cuenta}, b);
    // Padded with zeros on the left: customer 345 gives 000000000345.
    m.ReferenciaMandato = QString::number(Cliente).rightJustified(12, u'0');
    m.NifAcreedor = TextoDe(e.value("NIF"));
    // Suffix 7 gives 007.
    m.SufijoAcreedor = QString::number(EnteroDe(b.value("SUF"))).rightJustified(3, u'0');
    m.NombreAcreedor = TextoDe(e.value("NOM"));
    m.DireccionAcreedor = TextoDe(e.value("DIR"));
    m.PostalAcreedor = EnteroDe(e.value("POS"));
    m.PoblacionAcreedor = TextoDe(e.value("POB"));
    m.ProvinciaAcreedor = TextoDe(e.value("PRO"));
    m.PaisAcreedor = TextoDe(e.value("PAIS"));
    m.Cliente = Cliente;
    m.NombreDeudor = TextoDe(c.value("NOM"));
    m.DireccionDeudor = TextoDe(c.value("DIR"));
    m.PostalDeudor = EnteroDe(c.value("POS"));
    m.PoblacionDeudor = TextoDe(c.value("POB"));
    m.ProvinciaDeudor = TextoDe(c.value("PRO"));
    m.BIC = TextoDe(c.value("SWIFT"));
    m.IBAN = TextoDe(c.value("CCC"));
    m.ModeloImpreso = ModeloImpreso;
    m.Email = TextoDe(c.value("MAIL"));
    return m;
}

}  // namespace vkt
