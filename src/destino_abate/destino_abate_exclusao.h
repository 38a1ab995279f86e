#pragma once
// What deleting a destination or origin removes with it. The schema's foreign keys remove the
// same rows, but only on connections that enforce them (another program's connection to the
// embedded database may not): the registry removes them itself, so that no workstation leaves an
// orphan behind.
namespace kalvo::data {
class Connection;
}

namespace kalvo::destino_abate {

// Removes the pairs in which `idDestinoAbate` is the origin, its control-point abbreviations, its
// Chile classification and its country links. Runs inside the delete's transaction: a failure is
// not caught, it fails the delete and the rollback keeps every row.
void excluiDependentes(kalvo::data::Connection& connection, double idDestinoAbate);

} // namespace kalvo::destino_abate
