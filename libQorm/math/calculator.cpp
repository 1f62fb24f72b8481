#include "libQorm/math/calculator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <string_view>

namespace qorm::math {

CalculatorValue::~CalculatorValue() = default;

void CalculatorValue::SetValue(void* value) {
  value_ = value;
}

double CalculatorValue::GetValue() const {
  return 0.0;
}

// Node kinds: the operator characters themselves, and codes for the other nodes.
enum NodeKind : std::int16_t {
  kAdd = '+',
  kSubtract = '-',
  kMultiply = '*',
  kDivide = '/',
  kPower = '^',
  kLess = '<',
  kGreater = '>',
  kNot = '!',
  kAbs = '|',
  kNumber = 64,
  kVariable = 96,
  kSin = 150,
  kCos = 151,
  kExp = 152,
  kSqrt = 153,
  kLog = 154,
  kTan = 155,
  kCtg = 156,
  kAsin = 157,
  kAcos = 158,
  kAtan = 159,
};

// Binary operators use both children, '!' only the right one, '|' and functions the left.
struct CalculatorNode {
  std::unique_ptr<CalculatorNode> left;
  std::unique_ptr<CalculatorNode> right;
  std::int16_t kind = kNumber;
  double number = 0.0;
  std::wstring name;
  int height = 1;
};

namespace {

using NodePtr = std::unique_ptr<CalculatorNode>;

// Parsing and evaluating recurse, and freeing a tree recurses along its height; both limits
// keep pasted text such as "((((..." or a sum of thousands of terms off the stack's end.
constexpr int kMaxNesting = 256;
constexpr int kMaxTreeHeight = 1000;

constexpr double kDegree = std::numbers::pi / 180.0;

struct FunctionName {
  std::wstring_view name;
  NodeKind kind;
};
constexpr FunctionName kFunctions[] = {
    {L"SIN", kSin}, {L"COS", kCos}, {L"EXP", kExp},   {L"SQRT", kSqrt}, {L"LOG", kLog},
    {L"TAN", kTan}, {L"CTG", kCtg}, {L"ASIN", kAsin}, {L"ACOS", kAcos}, {L"ATAN", kAtan},
};

bool IsDigit(wchar_t c) {
  return c >= L'0' && c <= L'9';
}
bool IsLetter(wchar_t c) {
  return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
}
bool IsLetterOrDigit(wchar_t c) {
  return IsLetter(c) || IsDigit(c);
}

NodePtr NumberNode(double value) {
  auto node = std::make_unique<CalculatorNode>();
  node->kind = kNumber;
  node->number = value;
  return node;
}

// Converts a run of ASCII digits with at most one '.' independently of the locale.
double DigitsToDouble(std::wstring_view digits) {
  std::string narrow(digits.begin(), digits.end());
  double value = 0.0;
  const auto [end, error] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
  if (error == std::errc::result_out_of_range) {
    // Too many digits for a double: beyond the largest value, or below the smallest.
    const bool nonzero_whole = narrow.find_first_of("123456789") < narrow.find('.');
    return nonzero_whole ? HUGE_VAL : 0.0;
  }
  return value;
}

class Parser {
 public:
  Parser(std::wstring_view text, const CalculatorVariables* variables)
      : text_(text), variables_(variables) {}

  // The tree of the whole text, or null with position() where parsing stopped.
  NodePtr ParseAll() {
    NodePtr root = Sum();
    if (root && pos_ == text_.size()) return root;
    return nullptr;
  }

  int position() const { return static_cast<int>(pos_); }

 private:
  using Rule = NodePtr (Parser::*)();

  wchar_t At(size_t i) const { return i < text_.size() ? text_[i] : L'\0'; }
  wchar_t Current() const { return At(pos_); }
  void SkipBlanks() {
    while (Current() == L' ') ++pos_;
  }

  // Joins children under a new node; null when the tree would grow too high.
  NodePtr Make(std::int16_t kind, NodePtr left, NodePtr right) {
    const int height = 1 + std::max(left ? left->height : 0, right ? right->height : 0);
    if (height > kMaxTreeHeight) return nullptr;
    auto node = std::make_unique<CalculatorNode>();
    node->kind = kind;
    node->height = height;
    node->left = std::move(left);
    node->right = std::move(right);
    return node;
  }

  // Runs one nested rule, failing when the nesting gets too deep.
  NodePtr Nested(Rule rule) {
    if (depth_ >= kMaxNesting) return nullptr;
    ++depth_;
    NodePtr node = (this->*rule)();
    --depth_;
    return node;
  }

  // operand { op operand } for the operator characters in ops, left-associative.
  NodePtr LeftAssociative(Rule operand, std::wstring_view ops) {
    NodePtr left = (this->*operand)();
    while (left && Current() != L'\0' && ops.find(Current()) != std::wstring_view::npos) {
      const std::int16_t op = static_cast<std::int16_t>(Current());
      ++pos_;
      NodePtr right = (this->*operand)();
      if (!right) return nullptr;
      left = Make(op, std::move(left), std::move(right));
    }
    return left;
  }

  NodePtr Sum() { return LeftAssociative(&Parser::Term, L"+-"); }
  NodePtr Term() { return LeftAssociative(&Parser::Signed, L"*/"); }
  NodePtr Power() { return LeftAssociative(&Parser::Compare, L"^"); }
  NodePtr Compare() { return LeftAssociative(&Parser::Not, L"<>"); }

  // The operand of a minus (the '-' already consumed), negated as -1 * operand.
  NodePtr Negated(Rule operand_rule) {
    NodePtr operand = Nested(operand_rule);
    if (!operand) return nullptr;
    return Make(kMultiply, NumberNode(-1.0), std::move(operand));
  }

  // A leading minus negates the power expression after it. Blanks are only consumed here
  // when a minus follows them, so every other position is reported as before.
  NodePtr Signed() {
    size_t next = pos_;
    while (At(next) == L' ') ++next;
    if (At(next) != L'-') return Power();
    pos_ = next + 1;
    return Negated(&Parser::Signed);
  }

  NodePtr Not() {
    if (Current() != L'!') return Primary();
    ++pos_;
    NodePtr operand = Nested(&Parser::Not);
    if (!operand) return nullptr;
    return Make(kNot, nullptr, std::move(operand));
  }

  NodePtr Primary() {
    SkipBlanks();
    switch (Current()) {
      case L'-': {
        // A minus in an operand of '^', '<', '>', '!' or a function negates that operand.
        ++pos_;
        return Negated(&Parser::Primary);
      }
      case L'(':
      case L'|': {
        const wchar_t close = Current() == L'(' ? L')' : L'|';
        ++pos_;
        NodePtr inner = Nested(&Parser::Sum);
        if (!inner || Current() != close) return nullptr;
        ++pos_;
        return close == L')' ? std::move(inner) : Make(kAbs, std::move(inner), nullptr);
      }
      default:
        return NumberOrName();
    }
  }

  NodePtr NumberOrName() {
    const size_t start = pos_;
    double number = 0.0;
    if (IsDigit(Current())) {
      while (IsDigit(Current())) ++pos_;
      if (Current() == L'.') {
        ++pos_;
        while (IsDigit(Current())) ++pos_;
        if (Current() == L'.') return nullptr;  // "1.2.3", "1..2": not a number
      }
      number = DigitsToDouble(text_.substr(start, pos_ - start));
    }
    if (!IsLetter(Current())) {
      if (pos_ == start) return nullptr;  // neither a number nor a name starts here
      SkipBlanks();
      return NumberNode(number);
    }

    // A name runs over letters and digits and includes a number just read ("2x").
    while (IsLetterOrDigit(Current())) ++pos_;
    const std::wstring name(text_.substr(start, pos_ - start));
    std::wstring upper = name;
    for (wchar_t& c : upper) {
      if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
    }
    SkipBlanks();
    for (const FunctionName& function : kFunctions) {
      if (upper == function.name) {
        NodePtr argument = Nested(&Parser::Primary);
        if (!argument) return nullptr;
        return Make(function.kind, std::move(argument), nullptr);
      }
    }
    if (!variables_ || !variables_->contains(name)) {
      pos_ = start;
      return nullptr;
    }
    auto node = std::make_unique<CalculatorNode>();
    node->kind = kVariable;
    node->name = name;
    return node;
  }

  std::wstring_view text_;
  const CalculatorVariables* variables_;
  size_t pos_ = 0;
  int depth_ = 0;
};

class Evaluator {
 public:
  explicit Evaluator(const CalculatorVariables* variables) : variables_(variables) {}

  int error() const { return error_; }

  // The value of a node; anything not finite becomes error 4 with the value 0.0.
  double Evaluate(const CalculatorNode& node) {
    const double value = Compute(node);
    if (std::isfinite(value)) return value;
    error_ = Calculator::kErrorDomain;
    return 0.0;
  }

 private:
  double Compute(const CalculatorNode& node) {
    switch (node.kind) {
      case kNumber:
        return node.number;
      case kVariable: {
        // The name may have left the map since parsing.
        if (variables_) {
          const auto found = variables_->find(node.name);
          if (found != variables_->end() && found->second) return found->second->GetValue();
        }
        error_ = Calculator::kErrorUnknownVariable;
        return 0.0;
      }
      // '+', '*' and '/' evaluate the right operand first; a later error code wins.
      case kAdd: {
        const double right = Evaluate(*node.right);
        return Evaluate(*node.left) + right;
      }
      case kMultiply: {
        const double right = Evaluate(*node.right);
        return Evaluate(*node.left) * right;
      }
      case kDivide: {
        const double right = Evaluate(*node.right);
        const double left = Evaluate(*node.left);
        if (right == 0.0) {
          error_ = Calculator::kErrorDivisionByZero;
          return 0.0;
        }
        return left / right;
      }
      case kSubtract: {
        const double left = Evaluate(*node.left);
        return left - Evaluate(*node.right);
      }
      case kPower: {
        const double left = Evaluate(*node.left);
        return std::pow(left, Evaluate(*node.right));
      }
      case kLess: {
        const double left = Evaluate(*node.left);
        return left < Evaluate(*node.right) ? 1.0 : 0.0;
      }
      case kGreater: {
        const double left = Evaluate(*node.left);
        return left > Evaluate(*node.right) ? 1.0 : 0.0;
      }
      case kNot:
        return Evaluate(*node.right) == 0.0 ? 1.0 : 0.0;
      case kAbs:
        return std::fabs(Evaluate(*node.left));
      default:
        return Function(node.kind, Evaluate(*node.left));
    }
  }

  double Function(std::int16_t kind, double x) {
    switch (kind) {
      case kSin:
        return std::sin(x * kDegree);
      case kCos:
        return std::cos(x * kDegree);
      case kTan:
        return std::tan(x * kDegree);
      case kCtg:
        return 1.0 / std::tan(x * kDegree);
      case kExp:
        return std::exp(x);
      case kLog:
        if (x <= 0.0) return DomainError();
        return std::log(x);
      case kSqrt:
        if (x < 0.0) return DomainError();
        return std::sqrt(x);
      case kAsin:
        return std::asin(x) / kDegree;
      case kAcos:
        return std::acos(x) / kDegree;
      case kAtan:
        return std::atan(x) / kDegree;
      default:
        return DomainError();  // not reached: the parser builds no other kinds
    }
  }

  double DomainError() {
    error_ = Calculator::kErrorDomain;
    return 0.0;
  }

  const CalculatorVariables* variables_;
  int error_ = 0;
};

}  // namespace

Calculator::Calculator() = default;

Calculator::~Calculator() = default;

int Calculator::SetExpression(const std::wstring& text) {
  root_.reset();
  text_ = text;
  Parser parser(text_, variables_);
  root_ = parser.ParseAll();
  position_ = parser.position();
  return root_ ? -1 : position_;
}

int Calculator::Calculate(double& value) const {
  if (!root_) return -1;
  Evaluator evaluator(variables_);
  value = evaluator.Evaluate(*root_);
  return evaluator.error();
}

}  // namespace qorm::math
