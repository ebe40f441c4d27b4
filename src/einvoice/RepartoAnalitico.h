#pragma once
// The analytic split of one sales invoice (data file 110): its net line
// amounts shared out over analytic group, subgroup, distribution table and
// income sub-account, one row per combination.
#include <QString>

namespace vkt {

// Rewrites the analytic rows of invoice (Ano, Serie, Codigo): the rows it had
// go, then one row per combination, numbered from 1 in the order of group,
// subgroup, table and sub-account. A line with an article counts with its TOT
// less the header's discount (4 decimals); its sub-account is the series'
// one, or its family's when the family has one; group, subgroup and table
// come from the series of its delivery note, or all three from its family
// when the family has a group or a table. Lines without a sub-account or with
// a net amount of 0 are left out. One transaction, or the caller's open one.
void RepartoAnaliticoFactura(int Ano, const QString& Serie, int Codigo);

}  // namespace vkt
