// Friends who drop by with a gift of coins.
(function () {
    'use strict';
    const friends = ['Mira', 'Oskar', 'Lin'];
    globalThis.Social = {
        visit(second) {
            const friend = friends[(second - 1) % friends.length];
            const gift = 5 * second;
            Transaction.earn(gift);
            return `${friend} brought ${gift} coins`;
        },
    };
    console.log(`social.js: ${friends.length} friends`);
})();
