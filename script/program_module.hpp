#pragma once

// The module "program", which the scripts import: what they tell the program.
// Registered before the interpreter starts, as a built-in module.
void register_program_module();
