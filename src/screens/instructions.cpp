// Interim: the instructions arrive with their own pages.
#include "screens/instructions.h"

void ShowInstructions() {}
