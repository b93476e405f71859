// prefab_elements <template.json>...: fills the element lists of the template modules in each file.
#include "PrefabElementFiller.h"

#include <fstream>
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
        std::string file = argv[i];
        nlohmann::json tree;
        try
        {
            std::ifstream in(file);
            if (!in)
            {
                std::cerr << file << ": cannot be read\n";
                status = 1;
                continue;
            }
            tree = nlohmann::json::parse(in);
        }
        catch (const nlohmann::json::exception& error)
        {
            std::cerr << file << ": not JSON: " << error.what() << "\n";
            status = 1;
            continue;
        }
        for (const std::string& problem : game::PrefabElementFiller::Fill(tree))
        {
            std::cerr << file << ": " << problem << "\n";
            status = 1;
        }
        std::ofstream(file) << tree.dump(2) << "\n";
    }
    return status;
}
