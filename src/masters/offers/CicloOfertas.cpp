/*
 * Carries an offer between its row in [Ofertas] and the window's controls, where three kinds of
 * offer, a validity range and a weekday depend on one another. MostrarCampos reads the row and
 * fills boxes, options and check boxes; what the user then types or ticks comes in through
 * CajaCambiada and CasillaCambiada, which keep the chosen kind and the enabled controls in step.
 * On saving, AsignarCampo writes field by field and asks CajaEscrita whether a box belongs to the
 * chosen kind. The state lives in the controls, reached through vista_, and not in this class.
 */
#include "masters/offers/CicloOfertas.h"

#include "core/modFormato.h"
#include "core/modLimites.h"
#include "core/modMensajes.h"
#include "core/modVariablesPublicas.h"
#include "masters/offers/modOfertas.h"

using namespace ofertas;

namespace {

float Simple(const db::Valor& v) { return ASingle(FormatearValor(v)); }

}  // namespace

DatosMaestro DatosOfertas() {
    DatosMaestro d;
    d.textos = {QStringLiteral("Ofertas"), QStringLiteral("oferta "),   QStringLiteral("de la "),   QStringLiteral("una "),
                QStringLiteral("la "),     QStringLiteral("mostrada "), QStringLiteral("primera "), QStringLiteral("ultima "),
                QStringLiteral("nueva "),  QStringLiteral("Codigo")};
    d.mensajeModificado = PreguntaModificaciones(GeneroSustantivo::Femenino, QStringLiteral("oferta"));
    d.anchoCodigo = 2;
    d.campos = {{kCodigo, QStringLiteral("Codigo"), TipoCampoMaestro::Largo},
                {kNombre, QStringLiteral("Nombre"), TipoCampoMaestro::Texto},
                {kImporte, QStringLiteral("Importe"), TipoCampoMaestro::Single},
                {kDescuento, QStringLiteral("Descuento"), TipoCampoMaestro::Single},
                {kCantidad1, QStringLiteral("Cantidad 1"), TipoCampoMaestro::Single},
                {kCantidad2, QStringLiteral("Cantidad 2"), TipoCampoMaestro::Single},
                {kValidez, QStringLiteral("Validez"), TipoCampoMaestro::SiNo},
                {kDesde, QStringLiteral("Desde"), TipoCampoMaestro::Fecha},
                {kHasta, QStringLiteral("Hasta"), TipoCampoMaestro::Fecha},
                {kDiaSemana, QStringLiteral("Dia Semana"), TipoCampoMaestro::ListaIndice}};
    // Meant for the weekday, so that entry has to stay the last of the list: Monday, at position
    // 0, is stored as 1.
    d.campos.back().base = 1;
    return d;
}

QStringList DiasSemana() {
    return {QStringLiteral("Lunes"),   QStringLiteral("Martes"), QStringLiteral("Miercoles"), QStringLiteral("Jueves"),
            QStringLiteral("Viernes"), QStringLiteral("Sabado"), QStringLiteral("Domingo")};
}

void CicloOfertas::CajaCambiada(int indice) {
    // MostrarCampos and limpia_pestaña_general empty boxes too; without this exit, emptying a box
    // would choose its kind.
    if (vista_.Texto(indice).isEmpty()) return;
    switch (indice) {
    case kImporte:
        vista_.PonerTexto(kConvertido, ImporteEnOtraMoneda(vista_.Texto(kImporte)));
        vista_.Marcar(kOptImporte, true);
        return;
    case kDescuento: vista_.Marcar(kOptDto, true); return;
    case kCantidad1:
    case kCantidad2: vista_.Marcar(kOptCantidades, true); return;
    default: return;
    }
}

void CicloOfertas::MostrarValidez(bool marcada) {
    for (int i : {kDesde, kHasta}) {
        if (!marcada) vista_.PonerTexto(i, QString());
        vista_.HabilitarCampo(i, marcada);
    }
}

void CicloOfertas::MostrarConDia(bool marcado) {
    // The first entry is just what the disabled list displays; the save takes 0 from the unticked
    // box, not the list.
    if (!marcado) vista_.ElegirEntrada(kDiaSemana, 0);
    vista_.HabilitarCampo(kDiaSemana, marcado);
}

void CicloOfertas::CasillaCambiada(int indice) {
    if (indice == kValidez) MostrarValidez(vista_.Marcado(kValidez));
    else if (indice == kConDia) MostrarConDia(vista_.Marcado(kConDia));
}

void CicloOfertas::limpia_pestaña_general() {
    // Relies on the eight boxes having consecutive indices, from kCodigo to kHasta.
    for (int i = kCodigo; i <= kHasta; ++i) vista_.PonerTexto(i, QString());
    vista_.PonerTexto(kConvertido, QString());
    vista_.Marcar(kOptImporte, true);
}

void CicloOfertas::MostrarCampos() {
    db::Recordset& rs = rs_fichero();
    const auto campo = [&](const char* nombre) { return rs.Field(QString::fromUtf8(nombre)); };
    // The general routine shows the code and the name; the other fields depend on one another and
    // are filled by hand below.
    for (const CampoMaestro& c : datos_.campos)
        if (c.indice == kCodigo || c.indice == kNombre) MostrarCampo(c, rs.Field(c.campo));
    // Each kind not 0 fills its boxes and chooses its option, in this order,
    // so of a row with several kinds the last one stays chosen.
    const auto tipo = [&](int opcion, bool hay, std::initializer_list<std::pair<int, QString>> cajas) {
        for (const auto& [caja, texto] : cajas) vista_.PonerTexto(caja, hay ? texto : QString());
        vista_.Marcar(opcion, hay);
    };
    const db::Valor importe = campo("Importe");
    tipo(kOptImporte, Simple(importe) != 0, {{kImporte, FormatearValor(importe, gMonedaPrincipal)}});
    const db::Valor descuento = campo("Descuento");
    tipo(kOptDto, Simple(descuento) != 0, {{kDescuento, FormatearValor(descuento)}});
    // The first quantity alone decides: with 0 there, both boxes stay empty even if the second
    // holds a number.
    tipo(kOptCantidades, Simple(campo("Cantidad 1")) != 0,
         {{kCantidad1, FormatearValor(campo("Cantidad 1"))}, {kCantidad2, FormatearValor(campo("Cantidad 2"))}});

    const db::Valor validez = campo("Validez");
    const bool valida = !validez.EsNuloOVacio() && validez.Booleano();
    vista_.Marcar(kValidez, valida);
    // Called directly because a check box reports a change of state, and two records in a row may
    // have the same one.
    MostrarValidez(valida);
    if (valida) {
        vista_.PonerTexto(kDesde, FormatearValor(campo("Desde")));
        vista_.PonerTexto(kHasta, FormatearValor(campo("Hasta")));
    }

    const std::int32_t dia = ALargo(FormatearValor(campo("Dia Semana")));
    vista_.Marcar(kConDia, dia != 0);
    MostrarConDia(dia != 0);
    // Stored 3 picks position 2, "Miercoles".
    if (dia != 0) vista_.ElegirEntrada(kDiaSemana, dia - 1);
}

bool CicloOfertas::CajaEscrita(const CampoMaestro& c) const {
    switch (c.indice) {
    case kImporte: return vista_.Marcado(kOptImporte);
    case kDescuento: return vista_.Marcado(kOptDto);
    case kCantidad1:
    case kCantidad2: return vista_.Marcado(kOptCantidades);
    default: return true;
    }
}

// The kinds, dates and weekday are stored according to their option or check box; the code, the
// name and the validity flag go through the base class. With 5 in the amount box but the discount
// option chosen, the amount is stored as 0 and the discount as typed.
void CicloOfertas::AsignarCampo(const CampoMaestro& c) {
    db::Recordset& rs = rs_fichero();
    switch (c.indice) {
    case kImporte:
    case kDescuento:
    case kCantidad1:
    case kCantidad2:
        // A kind not chosen is stored as 0, whatever its boxes hold.
        rs.SetField(c.campo, db::Valor(CajaEscrita(c) ? ASingle(vista_.Texto(c.indice)) : 0.0f));
        return;
    case kDesde:
    case kHasta:
        rs.SetField(c.campo, db::Valor(FechaEscrita(vista_.Marcado(kValidez) ? vista_.Texto(c.indice) : QString())));
        return;
    case kDiaSemana:
        rs.SetField(c.campo, db::Valor::Largo(vista_.Marcado(kConDia) ? vista_.Entrada(kDiaSemana) + 1 : 0));
        return;
    default: CicloMaestro::AsignarCampo(c); return;
    }
}
