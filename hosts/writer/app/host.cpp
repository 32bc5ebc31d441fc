#include "hosts/writer/app/host.h"
