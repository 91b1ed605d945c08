#include "operations/packer/PackUVShells.h"

void PackUVShells(const ClusterDataList&, int, int, int, bool) {}
