// prefab_elements <template.json>...: fills the element lists of the template modules in each file.
#include "PrefabElementFiller.h"

#include <iostream>

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::cerr << "usage: prefab_elements <assets/templates/file.json>...\n";
        return 2;
    }
    int status = 0;
    for (int i = 1; i < argc; ++i)
    {
        for (const std::string& problem : game::PrefabElementFiller::FillFile(argv[i]))
        {
            std::cerr << problem << "\n";
            status = 1;
        }
    }
    return status;
}
