// What the accessibility tests look at: nodes of the tree found by what they stand for.
#pragma once

#include "platform/observe.h"

#include <string>
#include <string_view>
#include <vector>

namespace accesstest {

using accessibility::Action;
using accessibility::Node;
using accessibility::Role;
using accessibility::State;
using Tree = std::vector<Node>;

inline Tree Now() { return accessibility::BuildTree(false); }

// The node that stands for a control of a dialog, or null.
inline const Node* NodeOf(const Tree& tree, HWND control) {
    for (const Node& n : tree)
        if (control && n.control == control) return &n;
    return nullptr;
}

inline const Node* ControlNode(const Tree& tree, HWND dialog, int16_t id) {
    return NodeOf(tree, GetDlgItem(dialog, id));
}

// The first node of that role and name, or null.
inline const Node* NodeNamed(const Tree& tree, Role role, std::string_view name) {
    for (const Node& n : tree)
        if (n.role == role && n.name == name) return &n;
    return nullptr;
}

// The id of a top-level window's node; "" when the tree has none.
inline std::string IdOf(const Tree& tree, HWND window) {
    for (const Node& n : tree)
        if (n.parent.empty() && n.window == window) return n.id;
    return "";
}

inline const Node* NodeWithId(const Tree& tree, std::string_view id) {
    for (const Node& n : tree)
        if (n.id == id) return &n;
    return nullptr;
}

inline std::vector<const Node*> ChildrenOf(const Tree& tree, const std::string& id) {
    std::vector<const Node*> children;
    for (const Node& n : tree)
        if (n.parent == id) children.push_back(&n);
    return children;
}

// A node and all below it, in the tree's order.
inline std::vector<const Node*> Within(const Tree& tree, const std::string& id) {
    std::vector<const Node*> out;
    for (const Node& n : tree)
        if (n.id == id || n.id.rfind(id + "/", 0) == 0) out.push_back(&n);
    return out;
}

// The role and name of each node, as "role name", for comparing whole stretches of the tree.
inline std::vector<std::string> RolesAndNames(const std::vector<const Node*>& nodes) {
    std::vector<std::string> out;
    for (const Node* n : nodes) out.push_back(std::string(accessibility::RoleName(n->role)) + " " + n->name);
    return out;
}

}  // namespace accesstest
